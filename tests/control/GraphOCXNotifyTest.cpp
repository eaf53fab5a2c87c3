// Change signals of the control's properties: raised once for a real change, whoever makes it, and never
// for a set that keeps the value or is refused; DESIGNABLE and STORED as the control behaves.
#include "ControlFixture.h"
#include "LoopbackServer.h"

#include "control/MemoryPropertyBag.h"
#include "display/ControlChildren.h"

#include <QLabel>
#include <QMetaProperty>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <set>
#include <vector>

using quorvel::MemoryPropertyBag;

namespace {

class Notify : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        control->UserControl_InitProperties();
    }

    QMetaMethod NotifySignal(const char* name) const
    {
        const QMetaObject* meta = control->metaObject();
        return meta->property(meta->indexOfProperty(name)).notifySignal();
    }
    std::unique_ptr<QSignalSpy> Spy(const char* name) const
    {
        return std::make_unique<QSignalSpy>(control.get(), NotifySignal(name));
    }
};

struct SetCase {
    const char* property;
    QVariant changed;                // a value the control takes, unlike its initial one
    std::vector<QVariant> unchanged; // after `changed`: the same value again, other forms of it, refusals
};

// Each property a host may set, with sets that change nothing: the same value, a value the control
// reads as the same, and values it refuses.
const SetCase kSetCases[] = {
    {"UpdateSecs", 5, {5, 0, -3}},
    {"NumTags", 3, {3, 0, 5, QStringLiteral("abc"), 2.5}},
    {"PhdHostName", QStringLiteral("phd-east"), {QStringLiteral("phd-east"), QString()}},
    {"PhdMinConfidence", 50, {50, -1, 101, QStringLiteral("abc")}},
    {"PhdSampleMethod", QStringLiteral("AVERAGE"), {QStringLiteral("AVERAGE")}},
    {"PhdUserName", QStringLiteral("operator"), {QStringLiteral("operator")}},
    {"PhdPassword", QStringLiteral("s3cret"), {QStringLiteral("s3cret")}},
    {"MaxPhdSamples", 1000, {500, 700}}, // both stored as 500
    {"HistoryWindow", QStringLiteral("1h"), {QStringLiteral("1h"), QStringLiteral("1 h"), QStringLiteral("7x")}},
    {"Simulate", true, {true}},
    {"BackColour", 0x00FFFF, {0x00FFFF, QStringLiteral("yellow")}},
    {"GraphBackColour", 0x123456, {0x123456}},
    {"GraphFrameColour", 0x0000FF, {0x0000FF}},
    {"GraphGridColour", 0x00FF00, {0x00FF00}},
    {"NonSelectableTextBackgroundColour", 0x123456, {0x123456}},
    {"SelectableTextBackgroundColour", 0x654321, {0x654321}},
    {"GridVisible", true, {true}},
    {"DebugMode", true, {true}},
    {"FontSize", 12, {12, 0, 1639}},
    {"FontBold", true, {true}},
    {"PtDescVisible", false, {false}},
    {"TimebaseVisible", false, {false}},
    {"BaseURL", QStringLiteral("http://127.0.0.1:8080/history"), {QStringLiteral("http://127.0.0.1:8080/history")}},
    {"DataSource", 1, {1, 2, -1}},
};

TEST_F(Notify, ASetRaisesTheChangeSignalOnceAndOnlyForANewValue)
{
    for (const SetCase& c : kSetCases) {
        SCOPED_TRACE(c.property);
        const auto spy = Spy(c.property);
        ASSERT_TRUE(spy->isValid());
        Set(c.property, c.changed);
        ASSERT_EQ(spy->count(), 1);
        // The signal carries the value the property now reads, as the control keeps it.
        if (!spy->at(0).isEmpty()) {
            EXPECT_EQ(spy->at(0).at(0).toString(), Get(c.property).toString());
        }
        for (const QVariant& same : c.unchanged) {
            control->setProperty(c.property, same);
            EXPECT_EQ(spy->count(), 1) << "after " << same.toString().toStdString();
        }
    }
}

// Values the control changes itself raise the signals as a host's set does.
TEST_F(Notify, APropertyFileReadRaisesTheSignalsOfWhatItChanges)
{
    MemoryPropertyBag bag;
    bag.Set(QStringLiteral("NumTags"), 4);
    bag.Set(QStringLiteral("HistoryWindow"), QStringLiteral("2h"));
    bag.Set(QStringLiteral("GridVisible"), QStringLiteral("1"));
    const auto numTags = Spy("NumTags");
    const auto window = Spy("HistoryWindow");
    const auto grid = Spy("GridVisible");
    const auto host = Spy("PhdHostName");
    control->UserControl_ReadProperties(bag);
    EXPECT_EQ(numTags->count(), 1);
    EXPECT_EQ(window->count(), 1);
    EXPECT_EQ(grid->count(), 1);
    EXPECT_EQ(host->count(), 0); // the default, as before
    EXPECT_EQ(window->at(0).at(0).toString(), QStringLiteral("2h"));

    control->UserControl_ReadProperties(bag);
    EXPECT_EQ(numTags->count(), 1);
    EXPECT_EQ(window->count(), 1);
    EXPECT_EQ(grid->count(), 1);
}

TEST_F(Notify, TheModeAndTheShownRangeRaiseTheirSignals)
{
    const auto realTime = Spy("IsRealTime");
    const auto start = Spy("StartTime");
    const auto end = Spy("EndTime");
    QTest::mouseClick(Child<QPushButton>("cmdStop"), Qt::LeftButton);
    ASSERT_EQ(realTime->count(), 1);
    EXPECT_FALSE(realTime->at(0).at(0).toBool());
    QTest::mouseClick(Child<QPushButton>("cmdStop"), Qt::LeftButton); // Stop is off in History
    EXPECT_EQ(realTime->count(), 1);

    start->clear();
    end->clear();
    QTest::mouseClick(Child<QPushButton>("cmdRightNow"), Qt::LeftButton);
    EXPECT_EQ(realTime->count(), 2);
    // The live trend moves the shown range on; each signal carries a new value, the last the one shown.
    control->PutValues(std::vector<float>{1.0F});
    for (int s = 0; s < 20; ++s) {
        quorvel::Clock::Advance(1);
        control->tmr1sec_Timer();
    }
    ASSERT_GE(end->count(), 2);
    for (QSignalSpy* spy : {start.get(), end.get()}) {
        ASSERT_GE(spy->count(), 1);
        for (qsizetype i = 1; i < spy->count(); ++i)
            EXPECT_NE(spy->at(i).at(0).toDateTime(), spy->at(i - 1).at(0).toDateTime()) << i;
    }
    EXPECT_EQ(end->last().at(0).toDateTime(), Get("EndTime").toDateTime());
    EXPECT_EQ(start->last().at(0).toDateTime(), Get("StartTime").toDateTime());
}

TEST_F(Notify, TheStatusLineRaisesItsSignalForANewText)
{
    const auto status = Spy("PhdConnectionStatus");
    Connect();
    ASSERT_EQ(status->count(), 1);
    EXPECT_EQ(status->at(0).at(0).toString(), QStringLiteral("Connected to phdsrv01"));
    // A click shows the status text again: the same text, no signal.
    QTest::mouseClick(Child<QLabel>("labelPHDConnectionStatus"), Qt::LeftButton);
    EXPECT_EQ(status->count(), 1);
}

// Defining the tags asks the server for the window and applying the window asks again for the same
// address: the address changed once.
TEST_F(Notify, TheRequestedAddressRaisesItsSignalWhenItChanges)
{
    const quorvel::test::LoopbackSocket refusing(quorvel::test::LoopbackSocket::Kind::Refusing);
    Set("DataSource", 1);
    Set("BaseURL", refusing.Url());
    control->SetTagParameter(1, QStringLiteral("FIC101.PV"));
    const auto requested = Spy("RequestedURL");
    control->DefineTags();
    ASSERT_EQ(requested->count(), 1);
    EXPECT_EQ(requested->at(0).at(0).toString(), Get("RequestedURL").toString());
    EXPECT_TRUE(Get("RequestedURL").toString().startsWith(refusing.Url()));
}

TEST_F(Notify, EveryPropertyThatCanChangeHasASignal)
{
    const QMetaObject* meta = control->metaObject();
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        EXPECT_TRUE(p.isConstant() || p.hasNotifySignal()) << p.name();
        EXPECT_EQ(p.isDesignable(), p.isWritable()) << p.name();
    }
}

// STORED names exactly the keys the control writes to its property bag.
TEST_F(Notify, StoredPropertiesAreTheKeysThePropertyBagKeeps)
{
    MemoryPropertyBag bag;
    control->UserControl_WriteProperties(bag);
    std::set<QString> written;
    for (auto it = bag.Values().cbegin(); it != bag.Values().cend(); ++it)
        written.insert(it.key());
    std::set<QString> stored;
    const QMetaObject* meta = control->metaObject();
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
        if (meta->property(i).isStored())
            stored.insert(QString::fromLatin1(meta->property(i).name()));
    EXPECT_EQ(stored, written);
}

} // namespace
