#include "common/AutomationError.h"
#include "display/ControlChildren.h"
#include "display/ControlLayout.h"
#include "chart/FlpGrf.h"
#include "display/LayoutRules.h"
#include "display/LegendLine.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <array>
#include <cstdlib>
#include <map>
#include <set>

namespace quorvel {
namespace {

constexpr LayoutOptions kAllRows{4, true, true};
// Places read back from widgets are whole pixels: 15 twips at 96 dpi.
constexpr int kPixel = 15;

// A bare owner with the real children, laid out by the real layout.
class ControlLayoutTest : public ::testing::Test {
protected:
    ControlLayoutTest() : children(&owner), layout(children, owner) {}

    void LayOut(int widthPx, int heightPx, const LayoutOptions& options = kAllRows)
    {
        owner.resize(widthPx, heightPx);
        layout.Layout(options);
    }

    // Visible within the control, whether or not the control itself is on screen.
    bool Shown(const QWidget* child) const { return child->isVisibleTo(&owner); }

    QWidget owner;
    ControlChildren children;
    ControlLayout layout;
};

// Names a geometry in failure messages.
std::string Describe(const QWidget* w)
{
    const QRect g = w->geometry();
    return w->objectName().toStdString() + " [" + std::to_string(g.x()) + "," + std::to_string(g.y()) + " " +
           std::to_string(g.width()) + "x" + std::to_string(g.height()) + "]";
}

// The bottom block that has to fit side by side: every row's boxes, the legend, the right-axis frame,
// the history-window list, the zoom text and the navigation frame, with the range under the chart.
std::vector<QWidget*> BottomBlock(const ControlChildren& c)
{
    std::vector<QWidget*> block{c.shapeLegend, c.fraAxisRight, c.fraNav, c.cmbHistWindow, c.txtZoomWindow,
                                c.txtStartTime, c.txtEndTime, c.flpGrf};
    for (int i = 0; i < ControlChildren::kRows; ++i)
        block.insert(block.end(), {c.optPoint[i], c.txtTag[i], c.txtParameter[i], c.txtPtDesc[i], c.txtValue[i],
                                   c.txtEu[i], c.txtEULO[i], c.txtEUHI[i]});
    return block;
}

TEST_F(ControlLayoutTest, BottomBlockDoesNotOverlapAndStaysInsideAtCommonSizes)
{
    for (const QSize size : {QSize(1280, 720), QSize(1000, 600)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        LayOut(size.width(), size.height());
        const std::vector<QWidget*> block = BottomBlock(children);
        for (QWidget* w : block)
            EXPECT_TRUE(owner.rect().contains(w->geometry())) << Describe(w);
        for (std::size_t a = 0; a < block.size(); ++a)
            for (std::size_t b = a + 1; b < block.size(); ++b)
                EXPECT_FALSE(block[a]->geometry().intersects(block[b]->geometry()))
                    << Describe(block[a]) << " overlaps " << Describe(block[b]);
        // The legend lines lie inside the legend, one per row, level with its row.
        for (int i = 0; i < ControlChildren::kRows; ++i) {
            const QRect line = children.lineLegend[i]->geometry();
            EXPECT_TRUE(children.shapeLegend->geometry().contains(line)) << Describe(children.lineLegend[i]);
            EXPECT_NEAR(line.center().y(), children.txtTag[i]->geometry().center().y(), 1);
        }
        // The headings sit above the first row, under the range boxes' line.
        for (QWidget* heading : {static_cast<QWidget*>(children.txtCursor), static_cast<QWidget*>(children.labelTag),
                                 static_cast<QWidget*>(children.labelDescription),
                                 static_cast<QWidget*>(children.labelEuHigh), static_cast<QWidget*>(children.labelEuLow)}) {
            EXPECT_LE(heading->geometry().bottom(), children.txtTag[0]->geometry().top() + 2) << Describe(heading);
            EXPECT_GE(heading->geometry().top(), children.txtStartTime->geometry().bottom() - 2) << Describe(heading);
        }
        // Top strip: one line, left to right, the status stretching to the clock.
        EXPECT_LT(children.txtRealTime->geometry().right(), children.cmdZoomOut->geometry().left());
        EXPECT_LT(children.cmdZoomOut->geometry().right(), children.labelPHDConnectionStatus->geometry().left());
        EXPECT_LT(children.labelPHDConnectionStatus->geometry().right(), children.txtNow->geometry().left());
        EXPECT_LE(children.txtNow->geometry().right(), owner.width() - 1);
        EXPECT_LT(children.cmdZoomOut->geometry().bottom(), children.flpGrf->geometry().top());
    }
}

TEST_F(ControlLayoutTest, RulesPlaceFromTheControlSizeInTwips)
{
    const int w = 1000 * 15;
    const int h = 600 * 15;
    LayoutSheet s = layout.Sheet();
    LayoutRules::Place(s, w, h, kAllRows);
    LayoutRules::SizeRows(s, kAllRows);
    EXPECT_EQ(s.txtTag[0].top, h - 4 * s.txtTag[0].height - 100);
    EXPECT_EQ(s.optPoint[0].left, s.cmbHistWindow.Right() + 200);
    EXPECT_EQ(s.flpGrf, (TwipRect{0, s.txtRealTime.height + 50, w,
                                  s.txtTag[0].top - (s.txtRealTime.height + 50) - 2 * s.txtStartTime.height}));
    EXPECT_EQ(s.txtStartTime.top, s.flpGrf.Bottom() + 50);
    EXPECT_EQ(s.txtEndTime.Right(), w - 100);
    EXPECT_EQ(s.fraEndTime.Right(), s.txtEndTime.Right());
    EXPECT_EQ(s.cmdEndTimeCancel.Right(), s.fraEndTime.Right());
    EXPECT_EQ(s.cmdEndTimeOK.Right(), s.cmdEndTimeCancel.left);
    EXPECT_EQ(s.cmdStartTimeCancel.Bottom(), s.dtpkStartTime.top);
    EXPECT_EQ(s.fraNav.Right(), w);
    EXPECT_EQ(s.fraNav.top, s.txtTag[0].top);
    EXPECT_EQ(s.txtZoomWindow.top, s.cmbHistWindow.Bottom() + 100);
    EXPECT_EQ(s.txtNow.Right(), w - 50);
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(s.txtTag[i].top, s.txtTag[i - 1].Bottom() + 10);
        EXPECT_EQ(s.optAxisRight[i].top - s.optAxisRight[i - 1].top, s.txtTag[i].top - s.txtTag[i - 1].top);
    }
    EXPECT_EQ(s.fraAxisRight.left, s.txtEUHI[0].Right() + 50);
    EXPECT_EQ(s.fraAxisRight.height, s.optAxisRight[3].Bottom());
    EXPECT_EQ(s.shapeLegend.height, s.txtPtDesc[3].Bottom() - s.txtPtDesc[0].top - 40);
    EXPECT_EQ(s.labelEuLow.left, s.txtEULO[0].left);
    EXPECT_EQ(s.labelEuHigh.left, s.txtEUHI[0].left);
    EXPECT_EQ(s.txtCursor.left, s.shapeLegend.left);
    // The editing panels wrap their insides.
    EXPECT_EQ(s.fraTagEdit.width, s.cmdTagEditCancel.Right() + 100);
    EXPECT_EQ(s.fraTagEdit.height, s.txtTagEdit.height + 350);
    EXPECT_LT(s.txtTagEdit.Right(), s.cmbParameter.left);
    EXPECT_EQ(s.fraValueEdit.width, s.cmdValueEditCancel.Right() + 100);

    // The real layout puts every child where the rules say, to the pixel.
    LayOut(1000, 600);
    const LayoutSheet placed = layout.Sheet();
    std::vector<std::pair<std::string, TwipRect>> want;
    std::vector<TwipRect> got;
    s.ForEachRect([&](const std::string& name, const TwipRect& rect) { want.emplace_back(name, rect); });
    placed.ForEachRect([&](const std::string&, const TwipRect& rect) { got.push_back(rect); });
    ASSERT_EQ(got.size(), want.size());
    ASSERT_EQ(got.size(), 72u); // 32 single children and 10 rows of 4
    for (std::size_t k = 0; k < got.size(); ++k) {
        SCOPED_TRACE(want[k].first);
        EXPECT_NEAR(got[k].left, want[k].second.left, kPixel);
        EXPECT_NEAR(got[k].top, want[k].second.top, kPixel);
        EXPECT_NEAR(got[k].Right(), want[k].second.Right(), kPixel);
        EXPECT_NEAR(got[k].Bottom(), want[k].second.Bottom(), kPixel);
    }
}

class ShowRowsTest : public ControlLayoutTest, public ::testing::WithParamInterface<int> {};

TEST_P(ShowRowsTest, OnlyTheRowsInUseAreShownAndTheLegendSpansThem)
{
    const int numTags = GetParam();
    LayOut(1000, 600, {numTags, true, true});
    const ControlChildren& c = children;
    for (int i = 0; i < ControlChildren::kRows; ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        const bool inUse = i < numTags;
        for (QWidget* w : std::initializer_list<QWidget*>{c.optPoint[i], c.txtTag[i], c.txtParameter[i],
                                                          c.txtPtDesc[i], c.lineLegend[i], c.txtValue[i],
                                                          c.txtEu[i], c.txtEULO[i], c.txtEUHI[i], c.optAxisRight[i]})
            EXPECT_EQ(Shown(w), inUse) << w->objectName().toStdString();
    }
    const QRect legend = c.shapeLegend->geometry();
    const QRect lastRow = c.txtTag[numTags - 1]->geometry();
    EXPECT_GT(legend.top(), c.txtTag[0]->geometry().top());
    EXPECT_GT(legend.bottom(), lastRow.center().y());
    EXPECT_LE(legend.bottom(), lastRow.bottom());
    const QRect axisFrame = c.fraAxisRight->geometry();
    EXPECT_EQ(axisFrame.bottom(), c.optAxisRight[numTags - 1]->geometry().bottom() + axisFrame.top());

    // NumTags on its own (without a resize) reshapes the same way.
    const int other = numTags == 4 ? 1 : 4;
    layout.ShowRows({other, true, true});
    EXPECT_EQ(Shown(c.txtTag[3]), other == 4);
    EXPECT_LE(c.shapeLegend->geometry().bottom(), c.txtTag[other - 1]->geometry().bottom());
    EXPECT_GT(c.shapeLegend->geometry().bottom(), c.txtTag[other - 1]->geometry().center().y());
}

INSTANTIATE_TEST_SUITE_P(NumTags, ShowRowsTest, ::testing::Values(1, 2, 3, 4));

TEST_F(ControlLayoutTest, TwoTagsShowTwoLegendLinesOnScreen)
{
    for (int i = 0; i < ControlChildren::kRows; ++i)
        children.lineLegend[i]->SetBorderColour(QColor(255, 0, 0));
    LayOut(1000, 600, {2, true, true});
    owner.show();
    const QImage image = owner.grab().toImage();
    const QColor red(255, 0, 0);
    for (int i = 0; i < ControlChildren::kRows; ++i) {
        const QPoint centre = children.lineLegend[i]->geometry().center();
        EXPECT_EQ(image.pixelColor(centre) == red, i < 2) << "legend line " << i;
    }
    // Row 2 is not drawn at all: its tag box's place shows the control's background.
    const QPoint hiddenTag = children.txtTag[2]->geometry().center();
    EXPECT_EQ(image.pixelColor(hiddenTag), owner.palette().color(QPalette::Window));
}

TEST_F(ControlLayoutTest, HiddenDescriptionsLetTheLegendTakeTheirColumn)
{
    LayOut(1000, 600, {4, true, true});
    const LayoutSheet withDesc = layout.Sheet();
    EXPECT_TRUE(Shown(children.labelDescription));
    EXPECT_NEAR(withDesc.shapeLegend.left, withDesc.txtPtDesc[0].Right() + 20, kPixel);

    LayOut(1000, 600, {4, false, true});
    const LayoutSheet without = layout.Sheet();
    EXPECT_FALSE(Shown(children.labelDescription));
    EXPECT_EQ(without.shapeLegend.left, without.txtPtDesc[0].left);
    for (int i = 0; i < ControlChildren::kRows; ++i) {
        EXPECT_FALSE(Shown(children.txtPtDesc[i]));
        EXPECT_TRUE(Shown(children.txtTag[i]));
        EXPECT_NEAR(without.txtValue[i].left, without.shapeLegend.Right() + 20, kPixel);
    }
    // Everything right of the legend moves left by the description's width and gap, and no further.
    const int shift = withDesc.txtPtDesc[0].width + 20;
    EXPECT_NEAR(without.txtEUHI[0].left, withDesc.txtEUHI[0].left - shift, kPixel);
    EXPECT_NEAR(without.fraAxisRight.left, withDesc.fraAxisRight.left - shift, kPixel);
    EXPECT_EQ(without.txtCursor.left, without.shapeLegend.left);

    LayOut(1000, 600, {4, true, true});
    EXPECT_TRUE(Shown(children.labelDescription));
    EXPECT_TRUE(Shown(children.txtPtDesc[3]));
}

TEST_F(ControlLayoutTest, HiddenTimebaseStartsTheFirstColumnAtTheLeftEdge)
{
    LayOut(1000, 600, {4, true, false});
    layout.ApplyTimebaseVisible(false, true);
    for (int i = 0; i < ControlChildren::kRows; ++i) {
        EXPECT_EQ(children.optPoint[i]->x(), 0);
        EXPECT_EQ(children.txtTag[i]->x(), children.optPoint[i]->width());
        EXPECT_EQ(children.labelTag->x(), children.txtTag[0]->x());
    }
    EXPECT_FALSE(Shown(children.cmbHistWindow));
    EXPECT_FALSE(Shown(children.txtZoomWindow)); // even while zoomed

    LayOut(1000, 600, {4, true, true});
    layout.ApplyTimebaseVisible(true, false);
    EXPECT_GT(children.optPoint[0]->x(), children.cmbHistWindow->geometry().right());
    EXPECT_TRUE(Shown(children.cmbHistWindow));
    EXPECT_FALSE(Shown(children.txtZoomWindow));
    layout.ApplyTimebaseVisible(true, true);
    EXPECT_TRUE(Shown(children.txtZoomWindow));
}

struct TooSmallCase {
    const char* name;
    QSize size;
    // Children whose place the failing rule or a rule before it changes; all others keep the old place.
    std::vector<const char*> moved;
    const char* refused; // the child whose size the failing rule could not set
    bool refusedHeight;  // its height (else its width)
};

class TooSmallTest : public ControlLayoutTest, public ::testing::WithParamInterface<TooSmallCase> {};

TEST_P(TooSmallTest, StopsAtTheFailingRuleAndLaterRulesKeepTheirResults)
{
    const TooSmallCase& tc = GetParam();
    LayOut(1000, 600);
    std::map<QString, QRect> before;
    for (QWidget* w : owner.findChildren<QWidget*>())
        if (!w->objectName().isEmpty())
            before[w->objectName()] = w->geometry();

    owner.resize(tc.size);
    try {
        layout.Layout(kAllRows);
        FAIL() << "no error for a control of " << tc.name;
    } catch (const AutomationError& error) {
        EXPECT_EQ(error.Number(), 380);
        EXPECT_EQ(error.Description(), QStringLiteral("Invalid property value"));
    }
    std::set<QString> moved(tc.moved.begin(), tc.moved.end());
    for (QWidget* w : owner.findChildren<QWidget*>()) {
        if (!w->objectName().isEmpty() && moved.count(w->objectName()) == 0) {
            EXPECT_EQ(w->geometry(), before[w->objectName()]) << Describe(w);
        }
    }
    for (const char* name : tc.moved) {
        QWidget* w = owner.findChild<QWidget*>(name);
        ASSERT_NE(w, nullptr) << name;
        EXPECT_NE(w->geometry(), before[w->objectName()]) << Describe(w);
    }
    const QSize refused = owner.findChild<QWidget*>(tc.refused)->size();
    if (tc.refusedHeight)
        EXPECT_EQ(refused.height(), before[tc.refused].height());
    else
        EXPECT_EQ(refused.width(), before[tc.refused].width());
}

INSTANTIATE_TEST_SUITE_P(
    Layout, TooSmallTest,
    ::testing::Values(
        // Too short for the chart: the top strip, the chart's width and the first row are placed (the chart's
        // top does not change with the height); its height and everything after it stay.
        TooSmallCase{"ChartHeight", QSize(1200, 100), {"txtNow", "labelPHDConnectionStatus", "flpGrf", "txtTag_0"},
                     "flpGrf", true},
        // Too narrow for the status line: only the clock moves; the chart keeps its old width.
        TooSmallCase{"StatusWidth", QSize(300, 600), {"txtNow"}, "labelPHDConnectionStatus", false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(LayoutRulesTest, TooShortForTheChartLeavesTheSheetAsTheRulesBeforeLeftIt)
{
    LayoutSheet sheet;
    sheet.txtRealTime = {100, 15, 1650, 315};
    sheet.txtStartTime = {0, 0, 1500, 315};
    sheet.cmbHistWindow = {100, 0, 1650, 330};
    sheet.optPoint[0].width = 300;
    sheet.txtTag[0] = {0, 0, 1350, 300};
    sheet.txtNow.width = 2700;
    sheet.cmdZoomOut.width = 1350;
    const LayoutSheet untouched = sheet;
    EXPECT_THROW(LayoutRules::Place(sheet, 15000, 2000, kAllRows), AutomationError);
    EXPECT_EQ(sheet.txtTag[0].top, 2000 - 4 * 300 - 100);
    EXPECT_EQ(sheet.flpGrf.top, 315 + 50);   // the rule's own first step was taken
    EXPECT_EQ(sheet.flpGrf.height, 0);       // its size was refused
    EXPECT_EQ(sheet.txtStartTime, untouched.txtStartTime);
    EXPECT_EQ(sheet.txtTag[1], untouched.txtTag[1]);

    // Tall enough by one twip: a chart of no height is allowed.
    const int justEnough = 4 * 300 + 100 + 315 + 50 + 2 * 315;
    EXPECT_NO_THROW(LayoutRules::Place(sheet, 15000, justEnough, kAllRows));
    EXPECT_EQ(sheet.flpGrf.height, 0);
    EXPECT_EQ(sheet.txtStartTime.top, sheet.flpGrf.top + 50);
}

TEST(LayoutRulesTest, NoRowsInUseLeavesTheRowSizesAlone)
{
    LayoutSheet sheet;
    sheet.shapeLegend.height = 1234;
    sheet.fraAxisRight.height = 567;
    LayoutRules::SizeRows(sheet, {0, true, true});
    EXPECT_EQ(sheet.shapeLegend.height, 1234);
    EXPECT_EQ(sheet.fraAxisRight.height, 567);
    EXPECT_EQ(LayoutRules::ShownRows({9, true, true}), 4);
}

// Photographs the laid-out control at the two reference sizes (1280x720 and 1000x600) into a temporary
// folder and checks what was written: the picture has the control's size, shows every row's legend line in
// its own colour and the tag texts. With QUORVEL_LAYOUT_SHOTS naming a folder, the pictures are kept there.
TEST_F(ControlLayoutTest, Screenshots)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid()) << folder.errorString().toStdString();
    const QString keep = qEnvironmentVariable("QUORVEL_LAYOUT_SHOTS");
    const std::array<QColor, 4> colours{QColor(255, 0, 0), QColor(0, 160, 0), QColor(0, 0, 255), QColor(200, 0, 200)};
    for (int i = 0; i < ControlChildren::kRows; ++i) {
        children.lineLegend[i]->SetBorderColour(colours[i]);
        children.txtTag[i]->setText(QStringLiteral("FIC10%1").arg(i + 1));
        children.txtParameter[i]->setText(QStringLiteral("PV"));
        children.txtPtDesc[i]->setText(QStringLiteral("Feed flow to reactor %1").arg(i + 1));
        children.txtValue[i]->setText(QStringLiteral("%1.25").arg(40 + i * 7));
        children.txtEu[i]->setText(QStringLiteral("m3/h"));
    }
    children.cmbHistWindow->addItem(QStringLiteral("30 Minutes"));
    children.txtZoomWindow->setText(QStringLiteral("12:00 - 12:05"));
    children.txtCursor->setText(QStringLiteral("Current Values"));
    children.txtNow->setText(QStringLiteral("05 Dec 26  06:15:09"));
    children.labelPHDConnectionStatus->setText(QStringLiteral("Connected to phdsrv01"));
    children.txtStartTime->setText(QStringLiteral("05 Dec 26"));
    children.txtEndTime->setText(QStringLiteral("05 Dec 26"));
    owner.show();
    for (const QSize size : {QSize(1280, 720), QSize(1000, 600)}) {
        LayOut(size.width(), size.height());
        layout.ApplyTimebaseVisible(true, true);
        const QString name = QStringLiteral("layout-%1x%2.png").arg(size.width()).arg(size.height());
        const QString file = folder.filePath(name);
        SCOPED_TRACE(file.toStdString());
        ASSERT_TRUE(owner.grab().save(file));
        const QImage saved(file);
        ASSERT_FALSE(saved.isNull());
        EXPECT_EQ(saved.size(), size * owner.devicePixelRatio());
        // The file shows every row: each legend line in its own colour.
        for (int i = 0; i < ControlChildren::kRows; ++i)
            EXPECT_EQ(saved.pixelColor(children.lineLegend[i]->geometry().center()), colours[i]);
        // And the rows' texts: every tag box holds pixels far from its own background colour.
        for (int i = 0; i < ControlChildren::kRows; ++i) {
            const QRect box = children.txtTag[i]->geometry().adjusted(3, 3, -3, -3);
            const QColor background = children.txtTag[i]->palette().color(children.txtTag[i]->backgroundRole());
            int textPixels = 0;
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x)
                    if (std::abs(saved.pixelColor(x, y).lightness() - background.lightness()) > 96)
                        ++textPixels;
            EXPECT_GT(textPixels, 10) << "tag box " << i;
        }
        if (!keep.isEmpty())
            QFile::copy(file, QDir(keep).filePath(name));
    }
}

} // namespace
} // namespace quorvel
