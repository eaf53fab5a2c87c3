#include "common/AutomationError.h"
#include "sources/ComponentFolder.h"
#include "sources/ComponentRegistry.h"
#include "sources/PhdTagItem.h"
#include "sources/PhdTags.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace quorvel;

namespace {

// What the test plugin (tests/plugins) serves and records.
constexpr char kPluginProgId[] = "QuorvelTest.Historian";
constexpr char kPluginSiteProgId[] = "VisualPHD.Data";
constexpr char kUnlicensedProgId[] = "QuorvelTest.Unlicensed";
constexpr int kLicenceExpired = 7001;
constexpr int kLogonRefused = 1326;
constexpr int kUnknownTag = 1328;
const QDateTime kNewestSample(QDate(2026, 12, 5), QTime(10, 0));

const QString kHistorianPlugin = QStringLiteral(QUORVEL_TEST_HISTORIAN_PLUGIN);
const QString kUnresolvedPlugin = QStringLiteral(QUORVEL_TEST_UNRESOLVED_PLUGIN);
const QString kOldPlugin = QStringLiteral(QUORVEL_TEST_OLD_PLUGIN);

AutomationError FailureOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const AutomationError& e) {
        return e;
    }
    ADD_FAILURE() << "no AutomationError";
    return AutomationError(0, QString());
}

// A registry of its own reading a temporary components folder, into which a test copies plugin files
// under names of its choosing.
class ComponentPlugins : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        registry.SetComponentsFolder(folder.path());
    }

    static void Place(const QString& source, const QTemporaryDir& into, const QString& name)
    {
        ASSERT_TRUE(QFile::copy(source, into.filePath(name))) << source.toStdString();
    }
    static void Write(const QTemporaryDir& into, const QString& name, const QByteArray& content)
    {
        QFile file(into.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    AutomationError CreateFailure(const QString& progId)
    {
        return FailureOf([&] { registry.Create(progId); });
    }

    QTemporaryDir folder;
    ComponentRegistry registry;
};

// Sets the process's environment variable for the life of the object, and puts back what was there.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const QString& value) : name_(name)
    {
        if (qEnvironmentVariableIsSet(name))
            old_ = qEnvironmentVariable(name);
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value.toLocal8Bit());
    }
    ~EnvironmentVariable()
    {
        if (old_)
            qputenv(name_, old_->toLocal8Bit());
        else
            qunsetenv(name_);
    }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    const char* name_;
    std::optional<QString> old_;
};

} // namespace

TEST_F(ComponentPlugins, APluginInTheFolderCreatesWorkingComponents)
{
    Place(kHistorianPlugin, folder, "libsitehistorian.so");

    // Matched as any ProgID is: blanks around it and letter case do not count.
    std::unique_ptr<PhdComponent> component = registry.Create(" quorveltest.HISTORIAN ");
    ASSERT_NE(component, nullptr);
    EXPECT_FALSE(registry.IsRegistered(kPluginProgId)) << "a plugin's ProgIDs are not registrations";

    // Used through the contract only, in the order the control uses it.
    component->SetHostName("phd01");
    component->SetSampleFrequency(15);
    component->SetMinimumConfidence(0);
    component->SetSampleMethod("SNAPSHOT");
    component->Login("operator", "secret");
    PhdTags& tags = component->Tags();
    tags.removeAll();
    tags.Add("FIC101.PV");
    tags.Add("TIC310.PV");
    ASSERT_EQ(tags.Count(), 2);
    component->SetStartTime(QStringLiteral("NOW-60M"));
    component->SetEndTime(QStringLiteral("NOW"));
    component->Fetch();
    QVariantList values, stamps, confidences;
    tags.Item("TIC310.PV")->UnpackResults(values, stamps, confidences);
    ASSERT_EQ(values.size(), 4);
    ASSERT_EQ(stamps.size(), 4);
    ASSERT_EQ(confidences.size(), 4);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(values[k].toDouble(), 101.0 + k);
        EXPECT_EQ(stamps[k].toDateTime(), kNewestSample.addSecs(60 * (k - 3)));
        EXPECT_EQ(confidences[k].toInt(), 100);
    }

    // Its failures reach the caller as the automation errors they were thrown as, from across the
    // library's boundary.
    const AutomationError unknown = FailureOf([&] { tags.Item("LIC205.PV"); });
    EXPECT_EQ(unknown.Number(), kUnknownTag);
    EXPECT_EQ(unknown.Description(), "Unknown tag LIC205.PV");
    EXPECT_EQ(FailureOf([&] { component->Login("operator", "wrong"); }).Number(), kLogonRefused);
    const AutomationError unlicensed = CreateFailure(kUnlicensedProgId);
    EXPECT_EQ(unlicensed.Number(), kLicenceExpired);
    EXPECT_EQ(unlicensed.Description(), "Licence expired");

    // Every ProgID the plugin offers is served, each time by a new component.
    std::unique_ptr<PhdComponent> site = registry.Create(kPluginSiteProgId);
    ASSERT_NE(site, nullptr);
    EXPECT_NE(site.get(), component.get());
    ASSERT_NE(registry.ScannedFolder(), nullptr);
    EXPECT_EQ(registry.ScannedFolder()->ProgIds(),
              (QStringList{kPluginProgId, kPluginSiteProgId, kUnlicensedProgId}));
    EXPECT_TRUE(registry.ScannedFolder()->SkippedFiles().empty());
}

TEST_F(ComponentPlugins, FilesPassedOverAreNamedWithTheFolderWhenAProgIdIsNotServed)
{
    Write(folder, "libjunk.so", "not a library at all\n");
    Write(folder, "readme.txt", "plugins go here\n");
    Place(kOldPlugin, folder, "libold.so");
    Place(kUnresolvedPlugin, folder, "libunresolved.so");
    Place(kHistorianPlugin, folder, "libsitehistorian.so");

    // The good plugin serves in spite of its neighbours.
    EXPECT_NE(registry.Create(kPluginProgId), nullptr);

    const AutomationError e = CreateFailure("Nobody.Data");
    const QString text = e.Description();
    EXPECT_EQ(e.Number(), ComponentRegistry::kCannotCreateObject);
    EXPECT_TRUE(text.startsWith("Cannot create component: Nobody.Data (")) << text.toStdString();
    for (const QString& part : {QDir::toNativeSeparators(QDir(folder.path()).absolutePath()),
                                QStringLiteral("libjunk.so: not a Qt plugin"),
                                QStringLiteral("libold.so: built for org.quorvel.PhdComponentPlugin/0.9"),
                                QStringLiteral("libunresolved.so: failed to load: undefined symbol: "
                                               "quorvelTestMissingHistorianClient")})
        EXPECT_TRUE(text.contains(part)) << text.toStdString() << "\nlacks " << part.toStdString();
    // Only files named as libraries are looked at, and a plugin that serves is not a skipped file.
    EXPECT_FALSE(text.contains("readme")) << text.toStdString();
    EXPECT_FALSE(text.contains("libsitehistorian")) << text.toStdString();
}

TEST_F(ComponentPlugins, AMissingFolderIsNamedWithTheProgId)
{
    const QString absent = folder.filePath("absent");
    registry.SetComponentsFolder(absent);
    const AutomationError e = CreateFailure(kPluginSiteProgId);
    EXPECT_EQ(e.Number(), ComponentRegistry::kCannotCreateObject);
    EXPECT_TRUE(e.Description().startsWith("Cannot create component: VisualPHD.Data ("))
        << e.Description().toStdString();
    EXPECT_TRUE(e.Description().contains("no components folder at " + QDir::toNativeSeparators(absent)))
        << e.Description().toStdString();
}

TEST_F(ComponentPlugins, TheFolderIsReadOnTheFirstMissAndAgainOnlyWhenItChanges)
{
    // Registered ProgIDs never send the registry to the folder.
    registry.Register("Registered.Data", [] { return std::unique_ptr<PhdComponent>(); });
    EXPECT_THROW(registry.Create("Registered.Data"), AutomationError);
    EXPECT_EQ(registry.ScannedFolder(), nullptr);

    EXPECT_EQ(CreateFailure(kPluginProgId).Number(), ComponentRegistry::kCannotCreateObject);
    const ComponentFolder* first = registry.ScannedFolder();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Path(), QDir::cleanPath(QDir(folder.path()).absolutePath()));

    // A plugin placed after the folder was read is not seen: the folder is not read on every miss.
    Place(kHistorianPlugin, folder, "libsitehistorian.so");
    EXPECT_EQ(CreateFailure(kPluginProgId).Number(), ComponentRegistry::kCannotCreateObject);
    EXPECT_EQ(registry.ScannedFolder(), first);

    // Another folder is read at the next miss, and so is the first again when it comes back.
    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    registry.SetComponentsFolder(other.path());
    EXPECT_EQ(CreateFailure(kPluginProgId).Number(), ComponentRegistry::kCannotCreateObject);
    EXPECT_NE(registry.ScannedFolder(), first);
    registry.SetComponentsFolder(folder.path());
    EXPECT_NE(registry.Create(kPluginProgId), nullptr);
}

TEST_F(ComponentPlugins, ARegisteredProgIdKeepsPrecedenceOverAPlugin)
{
    Place(kHistorianPlugin, folder, "libsitehistorian.so");
    int created = 0;
    const auto registered = [&created] {
        ++created;
        return ComponentRegistry::Instance().Create("VisualPHDSim.Data");
    };

    // Registered before the folder was read, and after a plugin's component was created.
    registry.Register(kPluginSiteProgId, registered);
    EXPECT_NE(registry.Create(kPluginSiteProgId), nullptr);
    EXPECT_EQ(created, 1);
    registry.Unregister(kPluginSiteProgId);
    EXPECT_NE(registry.Create(kPluginSiteProgId), nullptr);
    EXPECT_EQ(created, 1) << "served by the plugin once unregistered";
    registry.Register("visualphd.DATA", registered);
    EXPECT_NE(registry.Create(kPluginSiteProgId), nullptr);
    EXPECT_EQ(created, 2);
}

TEST(ComponentsFolder, IsTheSetFolderElseTheEnvironmentsElseBesideTheProgram)
{
    QTemporaryDir set;
    QTemporaryDir named;
    ASSERT_TRUE(set.isValid() && named.isValid());
    const auto canonical = [](const QString& path) { return QFileInfo(path).canonicalFilePath(); };
    ComponentRegistry registry;

    {
        const EnvironmentVariable none(ComponentRegistry::kComponentsVariable, QString());
        // With static libraries the module holding the registry is the test program itself.
        const QFileInfo folder(registry.ComponentsFolder());
        EXPECT_EQ(folder.fileName(), "components");
        EXPECT_EQ(canonical(folder.absolutePath()), canonical(QCoreApplication::applicationDirPath()));
    }
    {
        const EnvironmentVariable env(ComponentRegistry::kComponentsVariable, named.path());
        EXPECT_EQ(canonical(registry.ComponentsFolder()), canonical(named.path()));
        registry.SetComponentsFolder(set.path());
        EXPECT_EQ(canonical(registry.ComponentsFolder()), canonical(set.path()));
        registry.SetComponentsFolder(QString());
        EXPECT_EQ(canonical(registry.ComponentsFolder()), canonical(named.path()));
    }
}
