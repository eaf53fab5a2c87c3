#include "common/AutomationError.h"
#include "common/Clock.h"
#include "common/Date.h"
#include "control/GraphOCX.h"
#include "display/ControlChildren.h"
#include "display/LayoutRules.h"
#include "display/LegendLine.h"
#include "TestHistorian.h"

#include <QComboBox>
#include <QFrame>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace quorvel {
namespace {

constexpr LayoutOptions kAllRows{4, true, true};

// ---------------------------------------------------------------- the rules, with a measure of our own

// A measure that makes every character the same width, so the room each child needs is plain arithmetic.
LayoutText FixedPitch(int twipsPerChar)
{
    LayoutText text;
    text.width = [twipsPerChar](const QString& shown) { return static_cast<int>(shown.size()) * twipsPerChar; };
    text.windowNames = {QStringLiteral("5 Minutes"), QStringLiteral("30 Minutes"), QStringLiteral("1 Hour")};
    text.tagHeading = QStringLiteral("Tag");
    text.descriptionHeading = QStringLiteral("Description");
    text.euHighHeading = QStringLiteral("Eu Hi");
    text.euLowHeading = QStringLiteral("Eu Lo");
    text.cursorHeading = QStringLiteral("Current Values");
    return text;
}

// The design sheet at 8 points, as the children are created, before any placement.
LayoutSheet DesignSheet()
{
    LayoutSheet s;
    s.txtRealTime = {100, 15, 1650, 315};
    s.cmdZoomOut = {0, 15, 1350, 330};
    s.labelPHDConnectionStatus = {0, 15, 3000, 315};
    s.txtNow = {0, 15, 2700, 315};
    s.txtStartTime = s.txtEndTime = {0, 0, 1500, 315};
    s.dtpkStartTime = s.fraEndTime = {0, 0, 2850, 330};
    s.fraNav = {0, 0, 2940, 1230};
    s.cmbHistWindow = {100, 0, 1650, 330};
    s.txtZoomWindow = {100, 0, 1650, 330};
    s.txtCursor = {0, 0, 1800, 315};
    s.labelTag = s.labelDescription = {0, 0, 1500, 315};
    s.labelEuHigh = s.labelEuLow = {0, 0, 900, 315};
    for (int i = 0; i < LayoutSheet::kRows; ++i) {
        s.optPoint[i] = {0, 0, 300, 300};
        s.txtTag[i] = {0, 0, 1350, 300};
        s.txtParameter[i] = {0, 0, 600, 300};
        s.txtPtDesc[i] = {0, 0, 2550, 300};
        s.txtValue[i] = {0, 0, 1050, 300};
        s.txtEu[i] = {0, 0, 750, 300};
        s.txtEULO[i] = s.txtEUHI[i] = {0, 0, 900, 300};
        s.optAxisRight[i] = {75, 0, 300, 300};
    }
    s.shapeLegend = {0, 0, 750, 1260};
    s.fraAxisRight = {0, 0, 450, 1260};
    return s;
}

// One child whose width follows its text: where it is on the sheet, the texts it must hold, its padding.
struct FittedChild {
    const char* name;
    TwipRect LayoutSheet::*rect;
    QStringList (*texts)(const LayoutText&);
    int padding;
};

QStringList DayTimes(const LayoutText&) { return LayoutRules::DateSamples(kFormatDayTime); }
QStringList Days(const LayoutText&) { return LayoutRules::DateSamples(kFormatDay); }
QStringList Windows(const LayoutText& t) { return t.windowNames; }
QStringList Cursor(const LayoutText& t) { return LayoutRules::DateSamples(kFormatDayTime) << t.cursorHeading; }
QStringList TagHeading(const LayoutText& t) { return {t.tagHeading}; }
QStringList DescHeading(const LayoutText& t) { return {t.descriptionHeading}; }
QStringList EuHiHeading(const LayoutText& t) { return {t.euHighHeading}; }
QStringList EuLoHeading(const LayoutText& t) { return {t.euLowHeading}; }

const FittedChild kFitted[] = {
    {"txtNow", &LayoutSheet::txtNow, DayTimes, LayoutRules::kLabelTextPadding},
    {"txtStartTime", &LayoutSheet::txtStartTime, Days, LayoutRules::kBoxTextPadding},
    {"txtEndTime", &LayoutSheet::txtEndTime, Days, LayoutRules::kBoxTextPadding},
    {"cmbHistWindow", &LayoutSheet::cmbHistWindow, Windows, LayoutRules::kListTextPadding},
    {"txtCursor", &LayoutSheet::txtCursor, Cursor, LayoutRules::kLabelTextPadding},
    {"labelTag", &LayoutSheet::labelTag, TagHeading, LayoutRules::kLabelTextPadding},
    {"labelDescription", &LayoutSheet::labelDescription, DescHeading, LayoutRules::kLabelTextPadding},
    {"labelEuHigh", &LayoutSheet::labelEuHigh, EuHiHeading, LayoutRules::kLabelTextPadding},
    {"labelEuLow", &LayoutSheet::labelEuLow, EuLoHeading, LayoutRules::kLabelTextPadding},
};

class FitRulesTest : public ::testing::TestWithParam<int> {};

// Narrow characters leave every design width alone; wide ones widen each text child to its widest text
// plus its padding, and the neighbours placed after it move over.
TEST_P(FitRulesTest, TextChildrenGetTheRoomTheirWidestTextNeeds)
{
    const int perChar = GetParam();
    const LayoutText text = FixedPitch(perChar);
    const LayoutSheet design = DesignSheet();
    LayoutSheet s = design;
    const int w = 1920 * 15;
    const int h = 1080 * 15;
    LayoutRules::Place(s, w, h, kAllRows, text);

    for (const FittedChild& child : kFitted) {
        SCOPED_TRACE(child.name);
        int widest = 0;
        for (const QString& shown : child.texts(text))
            widest = std::max(widest, static_cast<int>(shown.size()) * perChar);
        EXPECT_EQ((s.*child.rect).width, std::max((design.*child.rect).width, widest + child.padding));
    }
    const int valueNeed = static_cast<int>(QString::fromUtf16(LayoutRules::kValueSample).size()) * perChar;
    for (int i = 0; i < LayoutSheet::kRows; ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        for (const TwipRect* box : {&s.txtValue[i], &s.txtEULO[i], &s.txtEUHI[i]})
            EXPECT_GE(box->width, valueNeed + LayoutRules::kBoxTextPadding);
        // User texts (names, descriptions, units) keep the width the font gave them.
        EXPECT_EQ(s.txtTag[i].width, design.txtTag[i].width);
        EXPECT_EQ(s.txtPtDesc[i].width, design.txtPtDesc[i].width);
        EXPECT_EQ(s.txtEu[i].width, design.txtEu[i].width);
        // Each box starts after the widened one before it.
        EXPECT_EQ(s.txtEu[i].left, s.txtValue[i].Right() + 10);
        EXPECT_EQ(s.txtEULO[i].left, s.txtEu[i].Right() + 10);
        EXPECT_EQ(s.txtEUHI[i].left, s.txtEULO[i].Right() + 10);
    }
    EXPECT_EQ(s.txtNow.Right(), w - 50);
    EXPECT_EQ(s.labelPHDConnectionStatus.Right(), s.txtNow.left - 200);
    EXPECT_EQ(s.txtEndTime.Right(), w - 100);
    EXPECT_EQ(s.optPoint[0].left, s.cmbHistWindow.Right() + 200);
    EXPECT_EQ(s.fraAxisRight.left, s.txtEUHI[0].Right() + 50);
    // The headings fill the band between the time boxes and the first row, touching neither.
    for (const TwipRect* heading : {&s.txtCursor, &s.labelTag, &s.labelDescription, &s.labelEuHigh, &s.labelEuLow}) {
        EXPECT_EQ(heading->top, s.txtStartTime.Bottom());
        EXPECT_EQ(heading->Bottom(), s.txtTag[0].top);
    }
}

// 40 twips a character is smaller than any 8-point text; 100 is about 8-point bold; 250 a very large font.
INSTANTIATE_TEST_SUITE_P(CharWidths, FitRulesTest, ::testing::Values(40, 100, 250));

TEST(FitRulesTest, FitKeepsTheWiderOfTheSizeAndTheText)
{
    const LayoutText none;
    const LayoutText text = FixedPitch(100);
    struct Case {
        int width;
        QStringList texts;
        int padding;
        const LayoutText* text;
        int want;
    } const cases[] = {
        {900, {QStringLiteral("wide text")}, 150, &none, 900},               // no measure: as it is
        {900, {QStringLiteral("abc")}, 150, &text, 900},                     // narrower text: as it is
        {900, {QStringLiteral("abcdefghij")}, 150, &text, 1150},             // wider text: text and padding
        {900, {QStringLiteral("ab"), QStringLiteral("abcdefgh")}, 0, &text, 900}, // the widest decides
        {900, {QStringLiteral("ab"), QStringLiteral("abcdefghijk")}, 0, &text, 1100},
        {900, {}, 150, &text, 900},                                          // nothing to show
    };
    for (const Case& c : cases)
        EXPECT_EQ(LayoutRules::Fit(c.width, c.texts, c.padding, *c.text), c.want) << c.texts.join('|').toStdString();
}

TEST(FitRulesTest, DateSamplesCoverEveryMonthInTheShownFormat)
{
    const QStringList samples = LayoutRules::DateSamples(kFormatDayTime);
    ASSERT_EQ(samples.size(), 12);
    EXPECT_EQ(samples[0], QStringLiteral("28 Jan 88  20:58:58"));
    EXPECT_EQ(samples[4], QStringLiteral("28 May 88  20:58:58"));
    EXPECT_EQ(LayoutRules::DateSamples(kFormatDay)[11], QStringLiteral("28 Dec 88"));
}

// ---------------------------------------------------------------- the real control

// A control with four tags showing four-figure values, shown at a given size, at a pinned time.
class FontLayoutControl : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::Pin(Date::FromParts(2026, 12, 5, 6, 15, 0));
        historian = std::make_unique<test::ServedProgId>(QStringLiteral("VisualPHD.Data"),
                                                         test::EmptyHistorianFactory());
        control = std::make_unique<GraphOCX>();
        control->resize(1280, 720);
        control->show();
    }
    void TearDown() override
    {
        control.reset();
        historian.reset();
        Clock::Unpin();
    }

    void DefineFourTags()
    {
        const char* names[] = {"FIC101.PV", "LIC205.PV", "TIC310.PV", "PIC120.PV"};
        const char* descriptions[] = {"Reactor feed flow", "Surge drum level", "Reactor outlet temperature",
                                      "Column overhead pressure"};
        control->SetNumTags(4);
        for (int i = 0; i < 4; ++i) {
            control->SetTagParameter(i + 1, QString::fromLatin1(names[i]));
            control->SetPtDesc(i + 1, QString::fromLatin1(descriptions[i]));
            control->SetEuDesc(i + 1, QStringLiteral("m3/h"));
            control->SetNumDecimals(i + 1, 1);
            control->SetPVEUHI(i + 1, 2000.0f);
        }
        control->tmrPHDConnect_Timer();
        control->DefineTags();
        control->PutValues(std::vector<float>{1234.5f, -123.4f, 999.9f, 1888.8f});
        Clock::Advance(1);
        control->tmr1sec_Timer();
    }

    // Every visible child of the control, by name.
    std::vector<QWidget*> Visible(const QWidget* parent) const
    {
        std::vector<QWidget*> shown;
        for (QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isVisibleTo(control.get()) && !w->objectName().isEmpty())
                shown.push_back(w);
        return shown;
    }

    // Layout state to compare: every named child's geometry and visibility.
    std::map<QString, std::pair<QRect, bool>> Geometry() const
    {
        std::map<QString, std::pair<QRect, bool>> all;
        for (QWidget* w : control->findChildren<QWidget*>())
            if (!w->objectName().isEmpty())
                all[w->objectName()] = {w->geometry(), w->isVisibleTo(control.get())};
        return all;
    }

    ControlChildren& C() { return control->Children(); }

    std::unique_ptr<test::ServedProgId> historian;
    std::unique_ptr<GraphOCX> control;
};

std::string Describe(const QWidget* w)
{
    const QRect g = w->geometry();
    return w->objectName().toStdString() + " [" + std::to_string(g.x()) + "," + std::to_string(g.y()) + " " +
           std::to_string(g.width()) + "x" + std::to_string(g.height()) + "]";
}

// The room a widget's frame and inner margins take on each side, as its style draws it.
int FrameWidth(const QWidget* w) { return w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w); }

// Whether the text is drawn whole: wide and tall enough, by the widget's own font.
void ExpectTextFits(const QWidget* w, const QString& shown)
{
    const QFontMetrics metrics(w->font());
    int sideRoom = 0;
    int heightRoom = 0;
    int width = w->width();
    if (qobject_cast<const QLineEdit*>(w)) {
        constexpr int kLineEditMargin = 2; // the line edit's own margin inside its frame
        sideRoom = FrameWidth(w) + kLineEditMargin;
        heightRoom = 2 * FrameWidth(w);
    } else if (const auto* label = qobject_cast<const QLabel*>(w)) {
        width = label->contentsRect().width();
    } else if (qobject_cast<const QPushButton*>(w)) {
        sideRoom = w->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w);
    }
    EXPECT_GE(width, metrics.horizontalAdvance(shown) + 2 * sideRoom)
        << Describe(w) << " cuts \"" << shown.toStdString() << "\" at " << w->font().pointSize() << " pt";
    EXPECT_GE(w->height(), metrics.height() + heightRoom) << Describe(w) << " too low for its text";
}

struct ScreenCase {
    const char* name;
    int fontSize;
    bool bold;
    QSize size;
};

void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.name; }

class LargeFontTest : public FontLayoutControl, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(LargeFontTest, NothingOverlapsAndEveryTextShowsWhole)
{
    const ScreenCase& tc = GetParam();
    DefineFourTags();
    control->resize(tc.size);
    // Size before bold, so the bold case also shows that FontBold alone lays the control out again.
    control->SetFontSize(tc.fontSize);
    if (tc.bold)
        control->SetFontBold(true);
    ControlChildren& c = C();
    ASSERT_EQ(c.txtValue[0]->text(), QStringLiteral("1234.5"));
    ASSERT_EQ(c.txtNow->text(), QStringLiteral("05 Dec 26  06:15:01"));
    EXPECT_FALSE(control->StatusText().startsWith(QStringLiteral("UserControl Resize")));

    // No two visible children of the control overlap, and each lies inside it; the legend lines are
    // drawn on the legend, so they lie inside it instead.
    std::vector<QWidget*> shown = Visible(control.get());
    std::erase_if(shown, [&](QWidget* w) { return w->objectName().startsWith(QStringLiteral("lineLegend")); });
    ASSERT_GT(shown.size(), 40u);
    for (std::size_t a = 0; a < shown.size(); ++a) {
        EXPECT_TRUE(control->rect().contains(shown[a]->geometry())) << Describe(shown[a]) << " leaves the control";
        for (std::size_t b = a + 1; b < shown.size(); ++b)
            EXPECT_FALSE(shown[a]->geometry().intersects(shown[b]->geometry()))
                << Describe(shown[a]) << " overlaps " << Describe(shown[b]);
    }
    for (int i = 0; i < ControlChildren::kRows; ++i)
        EXPECT_TRUE(c.shapeLegend->geometry().contains(c.lineLegend[i]->geometry())) << Describe(c.lineLegend[i]);
    // The navigation buttons stay a grid inside their frame.
    const std::vector<QWidget*> nav = Visible(c.fraNav);
    ASSERT_EQ(nav.size(), 6u);
    for (std::size_t a = 0; a < nav.size(); ++a) {
        EXPECT_TRUE(c.fraNav->rect().contains(nav[a]->geometry())) << Describe(nav[a]);
        for (std::size_t b = a + 1; b < nav.size(); ++b)
            EXPECT_FALSE(nav[a]->geometry().intersects(nav[b]->geometry())) << Describe(nav[a]) << Describe(nav[b]);
    }

    // Every text shows whole: values, ranges, names, the clock, the dates, headings, list and buttons.
    for (int i = 0; i < ControlChildren::kRows; ++i)
        for (const QLineEdit* box : {c.txtTag[i], c.txtParameter[i], c.txtPtDesc[i], c.txtValue[i], c.txtEu[i],
                                     c.txtEULO[i], c.txtEUHI[i]}) {
            ASSERT_FALSE(box->text().isEmpty()) << Describe(box);
            ExpectTextFits(box, box->text());
        }
    ASSERT_FALSE(c.txtStartTime->text().isEmpty());
    for (const QWidget* w : std::initializer_list<const QWidget*>{c.txtStartTime, c.txtEndTime, c.txtRealTime})
        ExpectTextFits(w, static_cast<const QLineEdit*>(w)->text());
    for (const QLabel* label : {c.txtNow, c.txtCursor, c.labelTag, c.labelDescription, c.labelEuHigh, c.labelEuLow})
        ExpectTextFits(label, label->text());
    // The values heading also holds a cursor time.
    ExpectTextFits(c.txtCursor, QStringLiteral("28 May 26  20:58:58"));
    for (const QPushButton* button : {c.cmdZoomOut, c.cmdLeft, c.cmdRight, c.cmdLargeLeft, c.cmdLargeRight,
                                      c.cmdRightNow, c.cmdStop}) {
        EXPECT_EQ(button->font().pointSize(), tc.fontSize) << Describe(button);
        ExpectTextFits(button, button->text());
    }
    EXPECT_GE(c.cmbHistWindow->width(), c.cmbHistWindow->sizeHint().width()) << Describe(c.cmbHistWindow);
}

INSTANTIATE_TEST_SUITE_P(Screens, LargeFontTest,
                         ::testing::Values(ScreenCase{"Twelve1600x900", 12, false, QSize(1600, 900)},
                                           ScreenCase{"Sixteen1920x1080", 16, false, QSize(1920, 1080)},
                                           ScreenCase{"SixteenBold1920x1080", 16, true, QSize(1920, 1080)}),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(FontLayoutControl, FontSizeLaysOutAgainAndTheDesignSizeGivesBackTheDesignLayout)
{
    DefineFourTags();
    control->resize(1920, 1080);
    const auto design = Geometry();
    const QRect designNav = C().cmdRight->geometry();

    control->SetFontSize(16);
    const ControlChildren& c = C();
    // Placed for the new heights: the rows stand on the bottom edge, the navigation frame in the corner,
    // and its buttons doubled in size and place.
    constexpr int kTwipsPerPixel = 15;
    EXPECT_NEAR(c.txtTag[0]->y() * kTwipsPerPixel,
                (control->height() - 4 * c.txtTag[0]->height()) * kTwipsPerPixel - 100, kTwipsPerPixel);
    EXPECT_EQ(c.fraNav->geometry().right(), control->width() - 1);
    EXPECT_EQ(c.fraNav->y(), c.txtTag[0]->y());
    EXPECT_EQ(c.cmdRight->geometry(), QRect(designNav.topLeft() * 2, designNav.size() * 2));
    EXPECT_NE(Geometry(), design);

    control->SetFontSize(8);
    EXPECT_EQ(Geometry(), design);
}

TEST_F(FontLayoutControl, ALayoutErrorAfterAFontChangeIsReportedAsAResizeWouldBe)
{
    // Tall enough for the rows at 8 points, too short for them at 16.
    control->resize(1000, 200);
    ASSERT_EQ(control->StatusText(), QStringLiteral("No PHD Connection"));
    control->SetFontSize(16);
    EXPECT_EQ(control->StatusText(), QStringLiteral("UserControl Resize: Invalid property value"));
}

TEST_F(FontLayoutControl, HidingTheDescriptionsWorksEvenWhenTheLayoutStopsOnAnError)
{
    control->SetNumTags(3);
    // Too short for the chart: the layout stops at the chart's height, before the rows are placed.
    control->resize(1200, 100);
    ASSERT_EQ(control->StatusText(), QStringLiteral("UserControl Resize: Invalid property value"));
    const ControlChildren& c = C();
    ASSERT_TRUE(c.txtPtDesc[0]->isVisibleTo(control.get()));

    control->SetPtDescVisible(false);
    EXPECT_EQ(control->StatusText(), QStringLiteral("UserControl Resize: Invalid property value"));
    for (int i = 0; i < ControlChildren::kRows; ++i)
        EXPECT_FALSE(c.txtPtDesc[i]->isVisibleTo(control.get())) << i;
    EXPECT_FALSE(c.labelDescription->isVisibleTo(control.get()));

    // And back: the rows in use show theirs again, the others stay hidden.
    control->SetPtDescVisible(true);
    for (int i = 0; i < ControlChildren::kRows; ++i)
        EXPECT_EQ(c.txtPtDesc[i]->isVisibleTo(control.get()), i < 3) << i;
    EXPECT_TRUE(c.labelDescription->isVisibleTo(control.get()));
}

} // namespace
} // namespace quorvel
