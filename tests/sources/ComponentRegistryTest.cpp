/*
 * Checks, through a minimal in-memory historian, that ComponentRegistry matches prog IDs to
 * factories regardless of letter case and calls the factory again on each Create. It also checks
 * that every failure to create reaches the caller as an AutomationError. Unregistered IDs,
 * factories that return null and factories that throw a non-automation exception are all expected
 * to fail with kCannotCreateObject and a description naming the ID. An AutomationError thrown by a
 * factory must pass through unchanged. The process-wide Instance must be one object, and a later
 * Register for the same ID replaces the earlier factory.
 */
#include "common/AutomationError.h"
#include "sources/ComponentRegistry.h"
#include "sources/PhdTagItem.h"
#include "sources/PhdTags.h"

#include <gtest/gtest.h>

#include <map>

using namespace quorvel;

namespace {

// The smallest historian that honours the contract: it remembers what it was told and answers a fetch
// with one sample per tag.
class TagItem : public PhdTagItem {
public:
    double value = 0.0;
    // The requested window is ignored: each fetch yields exactly one sample holding whatever Fetch
    // last stored, with a fixed timestamp and confidence 100.
    void UnpackResults(QVariantList& values, QVariantList& timestamps, QVariantList& confidences) override
    {
        values = {value};
        timestamps = {45000.5};
        confidences = {100};
    }
};

class TagList : public PhdTags {
public:
    // Keyed by the tag text exactly as given, so Item matches tags case-sensitively, unlike the
    // registry's prog IDs.
    std::map<QString, TagItem> items;
    void removeAll() override { items.clear(); }
    // operator[] default-constructs a missing item, so adding an existing tag keeps its value and
    // does not raise Count.
    void Add(const QString& tagParameter) override { items[tagParameter]; }
    int Count() override { return static_cast<int>(items.size()); }
    PhdTagItem* Item(const QString& tagParameter) override
    {
        auto found = items.find(tagParameter);
        // Unknown tags throw instead of returning null, which the test checks with TIC310.PV.
        if (found == items.end())
            throw AutomationError(1001, "Unknown tag " + tagParameter);
        return &found->second;
    }
};

class Historian : public PhdComponent {
public:
    QString host;
    bool loggedIn = false;
    TagList tags;
    void SetHostName(const QString& hostName) override { host = hostName; }
    void SetSampleFrequency(int) override {}
    void SetMinimumConfidence(int) override {}
    void SetSampleMethod(const QString&) override {}
    void Login(const QString& user, const QString&) override
    {
        // An empty user is the only refusal, which gives the test a way to make Login fail.
        if (user.isEmpty())
            throw AutomationError(1002, "Logon failed");
        loggedIn = true;
    }
    PhdTags& Tags() override { return tags; }
    void SetStartTime(const QVariant&) override {}
    void SetEndTime(const QVariant&) override {}
    void Fetch() override
    {
        // Every tag added so far gets 42.0, the value the test reads back through UnpackResults.
        for (auto& [name, item] : tags.items)
            item.value = 42.0;
    }
};

// Returns the AutomationError that Create throws. If Create succeeds, the test is marked failed
// and an error numbered 0 with empty text is returned, so callers can still read its fields.
AutomationError CreateFailure(ComponentRegistry& registry, const QString& progId)
{
    try {
        registry.Create(progId);
    } catch (const AutomationError& e) {
        return e;
    }
    ADD_FAILURE() << "creating " << progId.toStdString() << " did not fail";
    return AutomationError(0, QString());
}

} // namespace

TEST(ComponentRegistry, UnservedProgIdFailsWithItsName)
{
    ComponentRegistry registry;
    // Neither ID is registered in a fresh registry, so each must fail with its own name in the
    // description.
    for (const QString& progId : {QStringLiteral("VisualPHD.Data"), QStringLiteral("VisualPHDSim.Data")}) {
        const AutomationError e = CreateFailure(registry, progId);
        EXPECT_EQ(e.Number(), ComponentRegistry::kCannotCreateObject);
        EXPECT_TRUE(e.Description().contains(progId)) << e.Description().toStdString();
    }
}

TEST(ComponentRegistry, RegisteredFactoryServesItsProgIdUntilUnregistered)
{
    ComponentRegistry registry;
    int created = 0;
    // The factory counts its calls so the test can prove that Create builds a new component every
    // time.
    registry.Register("VisualPHDSim.Data", [&created] {
        ++created;
        return std::make_unique<Historian>();
    });
    // Registered in mixed case and looked up in lower case: matching ignores letter case.
    EXPECT_TRUE(registry.IsRegistered("visualphdsim.data"));
    EXPECT_FALSE(registry.IsRegistered("VisualPHD.Data"));

    std::unique_ptr<PhdComponent> component = registry.Create("VISUALPHDSIM.DATA");
    ASSERT_NE(component, nullptr);
    std::unique_ptr<PhdComponent> second = registry.Create("VisualPHDSim.Data");
    EXPECT_NE(component.get(), second.get());
    EXPECT_EQ(created, 2);

    // Used through the contract only, in the order the control uses it.
    component->SetHostName("phd01");
    component->Login("operator", "secret");
    component->Tags().removeAll();
    component->Tags().Add("FIC101.PV");
    ASSERT_EQ(component->Tags().Count(), 1);
    component->SetStartTime(QStringLiteral("NOW-60M"));
    component->SetEndTime(QStringLiteral("NOW"));
    component->Fetch();
    QVariantList values, timestamps, confidences;
    component->Tags().Item("FIC101.PV")->UnpackResults(values, timestamps, confidences);
    ASSERT_EQ(values.size(), 1);
    EXPECT_EQ(values[0].toDouble(), 42.0);
    EXPECT_THROW(component->Tags().Item("TIC310.PV"), AutomationError);
    EXPECT_THROW(component->Login("", ""), AutomationError);

    // Unregister also ignores case, and afterwards Create fails exactly as for an ID that was
    // never registered.
    registry.Unregister("visualPHDsim.data");
    EXPECT_FALSE(registry.IsRegistered("VisualPHDSim.Data"));
    EXPECT_EQ(CreateFailure(registry, "VisualPHDSim.Data").Number(), ComponentRegistry::kCannotCreateObject);
}

TEST(ComponentRegistry, FactoryFailuresReachTheCallerAsAutomationErrors)
{
    ComponentRegistry registry;
    // A factory returning null must count as a failure to create, not be handed back as an empty
    // pointer.
    registry.Register("Empty.Data", [] { return std::unique_ptr<PhdComponent>(); });
    registry.Register("Licensed.Data", []() -> std::unique_ptr<PhdComponent> {
        throw AutomationError(7001, "Licence expired");
    });
    // A non-automation exception becomes kCannotCreateObject, and the description must keep both
    // the ID and the original message.
    registry.Register("Broken.Data", []() -> std::unique_ptr<PhdComponent> { throw std::runtime_error("no DLL"); });

    const AutomationError empty = CreateFailure(registry, "Empty.Data");
    EXPECT_EQ(empty.Number(), ComponentRegistry::kCannotCreateObject);
    EXPECT_TRUE(empty.Description().contains("Empty.Data"));

    const AutomationError licensed = CreateFailure(registry, "Licensed.Data");
    EXPECT_EQ(licensed.Number(), 7001);
    EXPECT_EQ(licensed.Description(), "Licence expired");

    const AutomationError broken = CreateFailure(registry, "Broken.Data");
    EXPECT_EQ(broken.Number(), ComponentRegistry::kCannotCreateObject);
    EXPECT_TRUE(broken.Description().contains("Broken.Data"));
    EXPECT_TRUE(broken.Description().contains("no DLL"));
}

TEST(ComponentRegistry, ProcessRegistryIsSharedAndReplacesByProgId)
{
    // The shared registry outlives this test, so the test uses an ID of its own and unregisters it
    // at the end.
    const QString progId = QStringLiteral("Quorvel.RegistryTest.Data");
    ComponentRegistry& shared = ComponentRegistry::Instance();
    ASSERT_EQ(&shared, &ComponentRegistry::Instance());

    shared.Register(progId, [] {
        auto h = std::make_unique<Historian>();
        h->host = "first";
        return h;
    });
    // A second Register for the same ID replaces the first factory rather than failing, as the
    // host "second" shows.
    shared.Register(progId, [] {
        auto h = std::make_unique<Historian>();
        h->host = "second";
        return h;
    });
    std::unique_ptr<PhdComponent> component = ComponentRegistry::Instance().Create(progId);
    // The static_cast holds because only Historian factories are registered under this ID.
    EXPECT_EQ(static_cast<Historian*>(component.get())->host, "second");

    shared.Unregister(progId);
    EXPECT_FALSE(ComponentRegistry::Instance().IsRegistered(progId));
}
