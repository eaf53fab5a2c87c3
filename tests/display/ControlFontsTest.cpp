/*
 * Tests how ControlFonts rescales and restyles the control's children and passes font changes on
 * to the chart. The fixture builds a bare owner with its real children, records their design sizes
 * with ControlFonts::Record before any font changes, and discards the chart calls made during
 * construction. Each test then calls ApplySize or ApplyBold and compares twip sizes, font
 * attributes and the chart calls recorded by flpGrf against that record. One test also runs
 * ControlLayout after enlarging the font to check that the rows still lay out without overlapping.
 */
#include "common/ChartDispid.h"
#include "display/ControlChildren.h"
#include "display/ControlFonts.h"
#include "display/ControlLayout.h"
#include "display/DatePicker.h"
#include "chart/FlpGrf.h"
#include "display/TwipGeometry.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace quorvel {
namespace {

class ControlFontsTest : public ::testing::Test {
protected:
    ControlFontsTest()
        : children(&owner), fonts(children, owner), design(ControlFonts::Record(children, owner)), geometry(owner)
    {
        // Draining the chart's call log here means each test sees only the calls made by ApplySize
        // or ApplyBold.
        children.flpGrf->TakeCalls();
    }

    TwipRect Twips(const QWidget* w) const { return geometry.Read(*w); }

    // Every text child FontSize and FontBold reach.
    std::vector<QWidget*> TextChildren() const
    {
        const ControlChildren& c = children;
        std::vector<QWidget*> text{c.cmbHistWindow, c.txtStartTime, c.txtEndTime, c.cmdZoomOut, c.txtRealTime,
                                   c.txtTagEdit, c.txtValueEdit, c.cmbParameter, c.txtNow, c.txtCursor,
                                   c.labelPHDConnectionStatus, c.labelTag, c.labelDescription, c.labelEuLow,
                                   c.labelEuHigh, c.dtpkStartTime->Editor(), c.dtpkEndTime->Editor()};
        // Each row adds its seven text boxes after the single children.
        for (int i = 0; i < ControlChildren::kRows; ++i)
            text.insert(text.end(), {c.txtTag[i], c.txtParameter[i], c.txtPtDesc[i], c.txtValue[i], c.txtEu[i],
                                     c.txtEULO[i], c.txtEUHI[i]});
        return text;
    }

    // Twip sizes of every named child, to compare whole states.
    std::map<std::string, std::pair<int, int>> Sizes() const
    {
        std::map<std::string, std::pair<int, int>> sizes;
        for (const QWidget* w : owner.findChildren<QWidget*>()) {
            // Sizes are keyed by object name, so unnamed widgets cannot be compared and are
            // skipped.
            if (w->objectName().isEmpty())
                continue;
            const TwipRect r = Twips(w);
            sizes[w->objectName().toStdString()] = {r.width, r.height};
        }
        return sizes;
    }

    QWidget owner;
    ControlChildren children;
    ControlFonts fonts;
    ControlFonts::DesignSizes design;
    TwipGeometry geometry;
};

TEST_F(ControlFontsTest, RecordsHeightThenWidthOfTheDesignSizedChildrenInTwips)
{
    const auto sized = children.DesignSizedChildren();
    for (std::size_t k = 0; k < sized.size(); ++k) {
        // Design entries come in pairs per child: index 2k holds the height and 2k+1 the width,
        // each in twips. For example, a child 21 pixels high gives 315 in design[2k].
        EXPECT_EQ(design[2 * k], sized[k]->height() * 15) << sized[k]->objectName().toStdString();
        EXPECT_EQ(design[2 * k + 1], sized[k]->width() * 15) << sized[k]->objectName().toStdString();
    }
    // These checks pin the record order to the caller's layout: cmbHistWindow comes first and
    // txtRealTime is the seventeenth entry.
    EXPECT_EQ(sized[0], children.cmbHistWindow);
    EXPECT_EQ(sized[16], children.txtRealTime);
}

TEST_F(ControlFontsTest, DesignFontSizeChangesNothing)
{
    const auto before = Sizes();
    for (QWidget* w : TextChildren())
        EXPECT_EQ(w->font().pointSize(), ControlFonts::kDesignFontSize) << w->objectName().toStdString();
    fonts.ApplySize(ControlFonts::kDesignFontSize, design);
    EXPECT_EQ(Sizes(), before);
}

TEST_F(ControlFontsTest, SixteenDoublesEveryScaledSizeAndEightRestoresThem)
{
    const auto before = Sizes();
    fonts.ApplySize(16, design);
    const ControlChildren& c = children;
    const auto sized = c.DesignSizedChildren();
    auto expectDoubled = [&](const QWidget* w, const QWidget* designChild) {
        const std::size_t k = std::find(sized.begin(), sized.end(), designChild) - sized.begin();
        // A child missing from the list gives k equal to the list size, so this stops the test
        // before design is indexed.
        ASSERT_LT(k, 17u);
        EXPECT_EQ(Twips(w).height, 2 * design[2 * k]) << w->objectName().toStdString();
        EXPECT_EQ(Twips(w).width, 2 * design[2 * k + 1]) << w->objectName().toStdString();
    };
    for (int i = 0; i < ControlChildren::kRows; ++i) {
        expectDoubled(c.txtTag[i], c.txtTag[0]);
        expectDoubled(c.txtParameter[i], c.txtParameter[0]);
        expectDoubled(c.txtPtDesc[i], c.txtPtDesc[0]);
        expectDoubled(c.txtValue[i], c.txtValue[0]);
        expectDoubled(c.txtEu[i], c.txtEu[0]);
        expectDoubled(c.txtEULO[i], c.txtEULO[0]);
        expectDoubled(c.txtEUHI[i], c.txtEUHI[0]);
    }
    for (const QWidget* w : {static_cast<QWidget*>(c.txtStartTime), static_cast<QWidget*>(c.txtEndTime),
                             static_cast<QWidget*>(c.cmdZoomOut), static_cast<QWidget*>(c.txtRealTime),
                             static_cast<QWidget*>(c.txtTagEdit), static_cast<QWidget*>(c.txtValueEdit),
                             static_cast<QWidget*>(c.cmbParameter), static_cast<QWidget*>(c.dtpkStartTime)})
        expectDoubled(w, w);
    // The end picker scales from the start picker's design, and its frame wraps it.
    expectDoubled(c.dtpkEndTime, c.dtpkStartTime);
    // fraEndTime must end up the same size as the picker it wraps.
    EXPECT_EQ(c.fraEndTime->size(), c.dtpkEndTime->size());
    // The history-window list grows only in height.
    EXPECT_EQ(Twips(c.cmbHistWindow).height, 2 * design[0]);
    // design[1] is the history list's recorded width, which stays unscaled.
    EXPECT_EQ(Twips(c.cmbHistWindow).width, design[1]);
    // Headings and the status line take the time boxes' new height; the range headings are scaled across too.
    for (const QWidget* label : {c.txtNow, c.txtCursor, c.labelPHDConnectionStatus, c.labelTag, c.labelDescription,
                                 c.labelEuLow, c.labelEuHigh})
        EXPECT_EQ(label->height(), c.txtStartTime->height()) << label->objectName().toStdString();
    // design[31] is the width entry of design-sized child 15, which both range headings scale
    // from.
    EXPECT_EQ(Twips(c.labelEuLow).width, 2 * design[31]);
    EXPECT_EQ(Twips(c.labelEuHigh).width, 2 * design[31]);

    for (QWidget* w : TextChildren())
        EXPECT_EQ(w->font().pointSize(), 16) << w->objectName().toStdString();
    // A size change reaches the chart as exactly one put of kFontSize carrying the new point size.
    const std::vector<ChartCall> calls = c.flpGrf->TakeCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, QStringLiteral("put"));
    EXPECT_EQ(calls[0].dispid, ChartDispid::kFontSize);
    EXPECT_EQ(calls[0].args, QVariantList{16});

    // The text children start at 8 points, so applying 8 must return every twip size to its
    // starting value.
    fonts.ApplySize(8, design);
    EXPECT_EQ(Sizes(), before);
    for (QWidget* w : TextChildren())
        EXPECT_EQ(w->font().pointSize(), 8) << w->objectName().toStdString();
}

TEST_F(ControlFontsTest, SizesThatAreNoFontChangeNothing)
{
    const auto before = Sizes();
    // Zero, negative and above-maximum sizes are each rejected with no resize, no font change and
    // no chart call.
    for (const int size : {0, -4, ControlFonts::kMaxFontSize + 1}) {
        fonts.ApplySize(size, design);
        EXPECT_EQ(Sizes(), before) << size;
        EXPECT_EQ(children.txtTag[0]->font().pointSize(), 8);
    }
    EXPECT_TRUE(children.flpGrf->TakeCalls().empty());
}

TEST_F(ControlFontsTest, BoldReachesEveryTextChildAndTheChart)
{
    fonts.ApplySize(12, design);
    fonts.ApplyBold(true);
    for (QWidget* w : TextChildren()) {
        EXPECT_TRUE(w->font().bold()) << w->objectName().toStdString();
        EXPECT_EQ(w->font().pointSize(), 12) << w->objectName().toStdString();
    }
    fonts.ApplyBold(false);
    for (QWidget* w : TextChildren())
        EXPECT_FALSE(w->font().bold()) << w->objectName().toStdString();
    const std::vector<ChartCall> calls = children.flpGrf->TakeCalls();
    // The log holds three calls: the kFontSize put from ApplySize(12), then the bold put with true
    // and the bold put with false.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1].dispid, ChartDispid::kFontBold);
    EXPECT_EQ(calls[1].args, QVariantList{true});
    EXPECT_EQ(calls[2].args, QVariantList{false});
}

TEST_F(ControlFontsTest, LargerFontsStillLayOutRowsThatDoNotOverlap)
{
    ControlLayout layout(children, owner);
    owner.resize(1600, 900);
    // The font is enlarged after the resize but before Layout, so the layout works from the larger
    // row heights.
    fonts.ApplySize(12, design);
    layout.Layout({4, true, true});
    const ControlChildren& c = children;
    for (int i = 1; i < ControlChildren::kRows; ++i)
        EXPECT_GT(c.txtTag[i]->geometry().top(), c.txtTag[i - 1]->geometry().bottom());
    EXPECT_GT(c.txtTag[0]->geometry().top(), c.txtStartTime->geometry().bottom());
    EXPECT_LT(c.txtTag[3]->geometry().bottom(), owner.height());
    for (int i = 0; i < ControlChildren::kRows; ++i) {
        EXPECT_GT(c.txtParameter[i]->geometry().left(), c.txtTag[i]->geometry().right());
        // Each row's value box has to begin to the right of the legend shape.
        EXPECT_GT(c.txtValue[i]->geometry().left(), c.shapeLegend->geometry().right());
        EXPECT_GT(c.txtEUHI[i]->geometry().left(), c.txtEULO[i]->geometry().right());
    }
}

} // namespace
} // namespace quorvel
