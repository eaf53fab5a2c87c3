#include "ControlFixture.h"

#include "control/MemoryPropertyBag.h"
#include "control/PropertyPage1.h"
#include "control/PropertyPageDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

using namespace quorvel;

namespace {

// The page as a form designer shows it, written out here rather than taken from the page's own table,
// so a caption, frame or order slipped in the table shows up.
struct ExpectedField {
    const char* name;
    const char* caption;
    const char* frame; // empty: on the page itself
};
constexpr ExpectedField kExpected[] = {
    {"txtHistoryWindow", "HistoryWindow:", ""}, {"txtBackgroundColour", "Background:", "Colours"},
    {"txtGridColour", "Grid:", "Colours"},       {"txtFrameColour", "Frame:", "Colours"},
    {"txtPhdPassword", "PhdPassword:", "PHD"},   {"txtPhdUserName", "UserName:", "PHD"},
    {"txtPhdSampleMethod", "SampleMethod:", "PHD"}, {"txtPhdMinConfidence", "MinConfidence:", "PHD"},
    {"txtPhdHostName", "HostName:", "PHD"},      {"txtNumTags", "NumTags:", ""},
    {"txtUpdateSecs", "UpdateSecs:", ""},         {"chkSimulate", "Simulate", "PHD"},
    {"chkGrid", "Grid", ""},                      {"chkPtDesc", "Point Descriptors", ""},
    {"chkTimebase", "Timebase", ""},
};

// Every property the page shows, to tell what an apply wrote.
constexpr const char* kPageProperties[] = {
    "HistoryWindow", "BackColour",  "GraphGridColour", "GraphFrameColour", "PhdPassword",
    "PhdUserName",   "PhdSampleMethod", "PhdMinConfidence", "PhdHostName",  "NumTags",
    "UpdateSecs",    "Simulate",    "GridVisible",     "PtDescVisible",    "TimebaseVisible"};

// Where the Tab key goes from `widget`: the next widget in the focus chain that takes focus by Tab.
QWidget* NextTabStop(QWidget* widget)
{
    for (QWidget* next = widget->nextInFocusChain(); next != widget; next = next->nextInFocusChain()) {
        if (next->focusPolicy() & Qt::TabFocus)
            return next;
    }
    return widget;
}

QVariantMap Snapshot(const QObject& control)
{
    QVariantMap values;
    for (const char* name : kPageProperties)
        values.insert(QString::fromLatin1(name), control.property(name));
    return values;
}

// A control as its container reads it from a stored form: the frame colour stored as hex, and an
// account of its own that a page loaded from another control must never carry over.
void ReadStored(GraphOCX& control, const QString& host, const QString& password)
{
    MemoryPropertyBag bag;
    bag.Set("GraphFrameColour", "808080");
    bag.Set("PhdHostName", host);
    bag.Set("PhdPassword", password);
    bag.Set("PhdUserName", "operator");
    bag.Set("HistoryWindow", "1h");
    control.UserControl_ReadProperties(bag);
}

class PropertyPageTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        ReadStored(*control, "phd-north", "north-secret");
        page = std::make_unique<PropertyPage1>();
    }
    void TearDown() override
    {
        page.reset();
        ControlTest::TearDown();
    }

    QLineEdit* Edit(const char* name) const { return page->findChild<QLineEdit*>(QString::fromLatin1(name)); }
    QCheckBox* Check(const char* name) const { return page->findChild<QCheckBox*>(QString::fromLatin1(name)); }
    // Types into a field as the user does: select what is there, then key in the new text.
    void Type(const char* name, const QString& text) const
    {
        QLineEdit* edit = Edit(name);
        ASSERT_NE(edit, nullptr) << name;
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    // Ticks or clears a check box as the user does; Space hits it wherever its box is drawn.
    static void Tick(QCheckBox* check) { QTest::keyClick(check, Qt::Key_Space); }
    void Load(QObject& target)
    {
        page->SetSelectedControls({&target});
        ASSERT_TRUE(page->PropertyPage_SelectionChanged()) << page->Problem().toStdString();
    }

    std::unique_ptr<PropertyPage1> page;
};

TEST_F(PropertyPageTest, ShowsTheFieldsWithTheirCaptionsFramesAndOrder)
{
    EXPECT_EQ(page->windowTitle(), "Properties");
    QWidget* previous = nullptr;
    for (const ExpectedField& f : kExpected) {
        SCOPED_TRACE(f.name);
        auto* field = page->findChild<QWidget*>(QString::fromLatin1(f.name));
        ASSERT_NE(field, nullptr);
        QString caption;
        if (auto* check = qobject_cast<QCheckBox*>(field)) {
            caption = check->text();
        } else {
            ASSERT_NE(qobject_cast<QLineEdit*>(field), nullptr);
            const auto labels = page->findChildren<QLabel*>();
            for (QLabel* label : labels) {
                if (label->buddy() == field)
                    caption = label->text();
            }
        }
        EXPECT_EQ(caption, QString::fromLatin1(f.caption));
        auto* frame = qobject_cast<QGroupBox*>(field->parentWidget());
        EXPECT_EQ(frame ? frame->title() : QString(), QString::fromLatin1(f.frame));
        // Tabbing walks the fields in the order in which they are loaded and applied.
        if (previous) {
            EXPECT_EQ(NextTabStop(previous), field);
        }
        previous = field;
    }
    EXPECT_EQ(page->findChildren<QLineEdit*>().size() + page->findChildren<QCheckBox*>().size(),
              std::size(kExpected));
    EXPECT_EQ(Edit("txtPhdPassword")->echoMode(), QLineEdit::Password);
    for (const char* plain : {"txtPhdUserName", "txtPhdHostName"})
        EXPECT_EQ(Edit(plain)->echoMode(), QLineEdit::Normal) << plain;
}

TEST_F(PropertyPageTest, LoadsTheFirstSelectedControlAndAppliesToItAlone)
{
    GraphOCX second;
    ReadStored(second, "phd-south", "south-secret");
    second.setProperty("GraphFrameColour", 0x202020);
    const QVariantMap secondBefore = Snapshot(second);

    page->SetSelectedControls({control.get(), &second});
    ASSERT_TRUE(page->PropertyPage_SelectionChanged());
    // Colours as decimal digits: the frame grey stored as "808080" is 8421504.
    const std::pair<const char*, const char*> shown[] = {
        {"txtHistoryWindow", "1h"},   {"txtFrameColour", "8421504"},  {"txtGridColour", "2105376"},
        {"txtPhdPassword", "north-secret"}, {"txtPhdUserName", "operator"}, {"txtPhdSampleMethod", "SNAPSHOT"},
        {"txtPhdMinConfidence", "100"}, {"txtPhdHostName", "phd-north"}, {"txtNumTags", "1"},
        {"txtUpdateSecs", "0"}};
    for (const auto& [name, text] : shown)
        EXPECT_EQ(Edit(name)->text(), QString::fromLatin1(text)) << name;
    EXPECT_EQ(Edit("txtBackgroundColour")->text(), QString::number(control->BackColour()));
    EXPECT_FALSE(Check("chkSimulate")->isChecked());
    EXPECT_FALSE(Check("chkGrid")->isChecked());
    EXPECT_TRUE(Check("chkPtDesc")->isChecked());
    EXPECT_TRUE(Check("chkTimebase")->isChecked());
    EXPECT_FALSE(page->Changed());

    // Typed back as decimal numbers, through the real text boxes and check boxes.
    Type("txtHistoryWindow", "30m");
    Type("txtBackgroundColour", "65280");  // 0x00FF00
    Type("txtFrameColour", "2105376");     // 0x202020
    Type("txtPhdPassword", "new-secret");
    Type("txtPhdSampleMethod", "AVERAGE");
    Type("txtPhdMinConfidence", "80");
    Type("txtPhdHostName", "phd-east");
    Type("txtNumTags", "3");
    Type("txtUpdateSecs", "5");
    Tick(Check("chkSimulate"));
    Tick(Check("chkPtDesc"));
    EXPECT_TRUE(page->Changed());
    ASSERT_TRUE(page->PropertyPage_ApplyChanges()) << page->Problem().toStdString();

    EXPECT_EQ(Get("HistoryWindow").toString(), "30m");
    EXPECT_EQ(Get("BackColour").toInt(), 0x00FF00);
    EXPECT_EQ(Get("GraphFrameColour").toInt(), 0x202020);
    EXPECT_EQ(Get("PhdPassword").toString(), "new-secret");
    EXPECT_EQ(Get("PhdUserName").toString(), "operator");
    EXPECT_EQ(Get("PhdSampleMethod").toString(), "AVERAGE");
    EXPECT_EQ(Get("PhdMinConfidence").toInt(), 80);
    EXPECT_EQ(Get("PhdHostName").toString(), "phd-east");
    EXPECT_EQ(Get("NumTags").toInt(), 3);
    EXPECT_EQ(Get("UpdateSecs").toInt(), 5);
    EXPECT_TRUE(Get("Simulate").toBool());
    EXPECT_FALSE(Get("PtDescVisible").toBool());
    EXPECT_FALSE(page->Changed());
    EXPECT_TRUE(page->Problem().isEmpty());
    EXPECT_EQ(Snapshot(second), secondBefore);
}

TEST_F(PropertyPageTest, ApplyGoesThroughTheSettersAndLeavesOtherPropertiesAlone)
{
    Set("NumTags", 3);
    control->optAxisRight_Click(0);
    ASSERT_EQ(control->RightAxisTag(), 0);
    // Properties the page does not show, each away from its default.
    const std::pair<const char*, QVariant> offPage[] = {
        {"GraphBackColour", 0x000080}, {"MaxPhdSamples", 400},     {"DataSource", GraphOCX::DataSrcWeb},
        {"BaseURL", "http://127.0.0.1:1/hist"}, {"FontSize", 11}, {"FontBold", true}};
    for (const auto& [name, value] : offPage)
        Set(name, value);
    Load(*control);

    QSignalSpy changes(control.get(), &GraphOCX::PropertyChanged);
    Type("txtNumTags", "0");
    Type("txtPhdHostName", "");
    ASSERT_TRUE(page->PropertyPage_ApplyChanges()) << page->Problem().toStdString();

    // NumTags 0 is refused by the setter, which still puts the right axis back on the last slot.
    EXPECT_EQ(Get("NumTags").toInt(), 3);
    EXPECT_EQ(control->RightAxisTag(), 2);
    EXPECT_TRUE(Child<QRadioButton>("optAxisRight_2")->isChecked());
    // An empty host name is ignored by its setter.
    EXPECT_EQ(Get("PhdHostName").toString(), "phd-north");
    for (const auto& [name, value] : offPage)
        EXPECT_EQ(Get(name), value) << name;
    QStringList written;
    for (const auto& args : changes)
        written.append(args.at(0).toString());
    for (const auto& [name, value] : offPage)
        EXPECT_FALSE(written.contains(QString::fromLatin1(name))) << name;
}

struct StopCase {
    const char* field;
    const char* text;
    const char* firstUnwritten; // the property of the field that stopped it
};

class PropertyPageStops : public PropertyPageTest, public ::testing::WithParamInterface<StopCase> {};

// A field that is not a whole number stops the apply there: the fields before it are written, it and
// those after are not, and the page names the field and the reason instead of looking applied.
TEST_P(PropertyPageStops, AtTheFieldThatIsNotAWholeNumber)
{
    const StopCase& c = GetParam();
    Load(*control);
    // Every field edited, so each written one shows.
    const std::pair<const char*, const char*> edits[] = {
        {"txtHistoryWindow", "30m"},       {"txtBackgroundColour", "65280"}, {"txtGridColour", "8421504"},
        {"txtFrameColour", "2105376"},     {"txtPhdPassword", "p2"},         {"txtPhdUserName", "u2"},
        {"txtPhdSampleMethod", "AVERAGE"}, {"txtPhdMinConfidence", "50"},    {"txtPhdHostName", "h2"},
        {"txtNumTags", "4"},               {"txtUpdateSecs", "9"}};
    for (const auto& [name, text] : edits)
        Type(name, QString::fromLatin1(name) == QLatin1String(c.field) ? QString::fromLatin1(c.text)
                                                                        : QString::fromLatin1(text));
    Tick(Check("chkGrid"));
    const QVariantMap before = Snapshot(*control);

    EXPECT_FALSE(page->PropertyPage_ApplyChanges());
    const QVariantMap after = Snapshot(*control);
    bool reached = false;
    for (const char* name : kPageProperties) {
        reached = reached || QLatin1String(name) == QLatin1String(c.firstUnwritten);
        if (reached) {
            EXPECT_EQ(after.value(name), before.value(name)) << name << " was written after the stop";
        } else {
            EXPECT_NE(after.value(name), before.value(name)) << name << " was not written before the stop";
        }
    }
    EXPECT_TRUE(page->Changed());
    const QString problem = page->Problem();
    const QString caption = page->findChild<QLabel*>(QStringLiteral("lbl") + QString::fromLatin1(c.field).mid(3))
                                ->text();
    EXPECT_TRUE(problem.contains(caption.chopped(1))) << problem.toStdString();
    EXPECT_TRUE(problem.contains(QStringLiteral("\"%1\"").arg(QString::fromLatin1(c.text)))) << problem.toStdString();
    EXPECT_TRUE(page->findChild<QLabel*>(QStringLiteral("lblProblem"))->isVisibleTo(page.get()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PropertyPageStops,
    ::testing::Values(StopCase{"txtPhdMinConfidence", "abc", "PhdMinConfidence"},
                      StopCase{"txtBackgroundColour", "12.5", "BackColour"},
                      StopCase{"txtFrameColour", "", "GraphFrameColour"},
                      StopCase{"txtNumTags", "2147483648", "NumTags"},
                      StopCase{"txtUpdateSecs", "1e3", "UpdateSecs"}),
    [](const ::testing::TestParamInfo<StopCase>& stop) { return std::string(stop.param.firstUnwritten); });

TEST_F(PropertyPageTest, NumbersWithBlanksOrASignAreWhole)
{
    Load(*control);
    Type("txtUpdateSecs", " 42 ");
    Type("txtPhdMinConfidence", "+7");
    ASSERT_TRUE(page->PropertyPage_ApplyChanges()) << page->Problem().toStdString();
    EXPECT_EQ(Get("UpdateSecs").toInt(), 42);
    EXPECT_EQ(Get("PhdMinConfidence").toInt(), 7);
}

TEST_F(PropertyPageTest, TheChangedFlagFollowsTheUsersEdits)
{
    QSignalSpy flag(page.get(), &PropertyPage1::ChangedChanged);
    Load(*control);
    EXPECT_FALSE(page->Changed());
    EXPECT_EQ(flag.count(), 0);

    QTest::keyClicks(Edit("txtGridColour"), "0");
    EXPECT_TRUE(page->Changed());
    Load(*control); // loading again shows the control's values, unchanged
    EXPECT_FALSE(page->Changed());
    Tick(Check("chkTimebase"));
    EXPECT_TRUE(page->Changed());
    ASSERT_TRUE(page->PropertyPage_ApplyChanges());
    EXPECT_FALSE(page->Changed());
    EXPECT_EQ(flag.count(), 4);
}

// A load that stops leaves the fields empty from there on, never the values of the control loaded
// before, and nothing is applied from such a page.
TEST_F(PropertyPageTest, AFailedLoadKeepsNothingOfTheControlBefore)
{
    Load(*control);
    ASSERT_EQ(Edit("txtPhdHostName")->text(), "phd-north");

    QObject partial; // has the first four properties only
    partial.setProperty("HistoryWindow", "8h");
    partial.setProperty("BackColour", 1);
    partial.setProperty("GraphGridColour", 2);
    partial.setProperty("GraphFrameColour", 3);
    const QList<QByteArray> propertiesBefore = partial.dynamicPropertyNames();
    page->SetSelectedControls({&partial});
    EXPECT_FALSE(page->PropertyPage_SelectionChanged());

    EXPECT_EQ(Edit("txtHistoryWindow")->text(), "8h");
    EXPECT_EQ(Edit("txtFrameColour")->text(), "3");
    for (const char* name : {"txtPhdPassword", "txtPhdUserName", "txtPhdHostName", "txtNumTags"})
        EXPECT_TRUE(Edit(name)->text().isEmpty()) << name;
    EXPECT_FALSE(Check("chkPtDesc")->isChecked());
    EXPECT_TRUE(page->Problem().contains("PhdPassword")) << page->Problem().toStdString();

    QTest::keyClicks(Edit("txtPhdHostName"), "typed");
    EXPECT_FALSE(page->PropertyPage_ApplyChanges());
    EXPECT_EQ(partial.property("HistoryWindow").toString(), "8h");
    EXPECT_EQ(partial.dynamicPropertyNames(), propertiesBefore);

    // Nothing selected is a failed load too.
    page->SetSelectedControls({});
    EXPECT_FALSE(page->PropertyPage_SelectionChanged());
    EXPECT_TRUE(Edit("txtHistoryWindow")->text().isEmpty());
    EXPECT_FALSE(page->PropertyPage_ApplyChanges());
}

// The dialog a host opens: Apply only while changed, and OK does not close away a stopped apply.
TEST_F(PropertyPageTest, DialogOffersApplyWhileChangedAndStaysOpenOnAStop)
{
    auto* dialog = PropertyPageDialog::Open(*control);
    QPointer<PropertyPageDialog> alive(dialog);
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    QPushButton* apply = buttons->button(QDialogButtonBox::Apply);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Properties");
    EXPECT_FALSE(apply->isEnabled());

    auto* minConfidence = dialog->findChild<QLineEdit*>("txtPhdMinConfidence");
    minConfidence->selectAll();
    QTest::keyClicks(minConfidence, "abc");
    EXPECT_TRUE(apply->isEnabled());
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->Page().Problem().contains("MinConfidence"));

    minConfidence->selectAll();
    QTest::keyClicks(minConfidence, "60");
    QTest::mouseClick(apply, Qt::LeftButton);
    EXPECT_EQ(Get("PhdMinConfidence").toInt(), 60);
    EXPECT_FALSE(apply->isEnabled());
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

} // namespace
