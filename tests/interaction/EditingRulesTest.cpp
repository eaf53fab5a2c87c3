/*
 * Covers the editing rules behind the trend's tag panels: label text taken from the tag table, the
 * tag-name editor and the range-limit editor. A TagTable with two defined tags feeds LabelAnswers
 * and the editors. The editors talk to recording panels through TagEditView and ValueEditView, so
 * each test can set what was typed and read what was shown. One test drives AnswerPointLabel
 * against a real FlpGrf to check the chart calls it makes.
 */
#include "chart/FlpGrf.h"
#include "common/ChartDispid.h"
#include "interaction/LabelAnswers.h"
#include "interaction/RangeEditor.h"
#include "interaction/TagEditor.h"
#include "tags/TagDef.h"
#include "tags/TagTable.h"

#include <QObject>
#include <gtest/gtest.h>

#include <optional>

using namespace quorvel;
using namespace quorvel::ChartDispid;

namespace {

// Two tags: FIC101.PV 0..200 t/h with one decimal on the left axis, TI205.PV 50..150 degC on the right.
class Tags : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Ten slots are created, but only the first two are in use.
        tags.CreateTags(10);
        tags.SetNumTags(2);
        Define(0, "FIC101", "t/h", 0, 200, 1);
        Define(1, "TI205", "degC", 50, 150, 0);
        // The tags are recounted once both are defined.
        tags.RecountValidTags();
        tags.SetSelectedTag(0);
        // Slot 1 goes on the right axis, so its trace is plotted in percent of 50..150.
        tags.SetRightAxisTag(1);
    }
    void Define(int slot, const char* name, const char* unit, float lo, float hi, int decimals)
    {
        TagDef* tag = tags.Tag(slot);
        tag->SetName(QString::fromLatin1(name));
        tag->SetParameter(QStringLiteral("PV"));
        tag->SetEuDesc(QString::fromLatin1(unit));
        tag->SetEULO(lo);
        tag->SetEUHI(hi);
        tag->SetNumDecimals(decimals);
    }

    QObject owner;
    TagTable tags{&owner};
    const Date at = Date::FromParts(2026, 6, 10, 10, 15, 7);
};

TEST_F(Tags, APointIsNamedWithItsTagItsValueInUnitsAndItsTime)
{
    // The left axis's tag is plotted in its units, the others in percent of their range.
    EXPECT_EQ(LabelAnswers::PointLabel(tags, 1, 123.44, at), "FIC101.PV, 123.4 t/h, 10:15:07");
    // Trace 2 is slot 1 in percent: 25 % of 50..150 is 50 + 0.25 × 100 = 75, shown with no
    // decimals.
    EXPECT_EQ(LabelAnswers::PointLabel(tags, 2, 25.0, at), "TI205.PV, 75 degC, 10:15:07");
    // A gap has no value.
    EXPECT_EQ(LabelAnswers::PointLabel(tags, 2, kMissingMark, at), "TI205.PV, --- degC, 10:15:07");
    EXPECT_EQ(LabelAnswers::PointLabel(tags, 1, kMissingMark, at), "FIC101.PV, --- t/h, 10:15:07");
    // Trace 0 is time, trace 3 is no tag in use.
    EXPECT_FALSE(LabelAnswers::PointLabel(tags, 0, 1.0, at));
    EXPECT_FALSE(LabelAnswers::PointLabel(tags, 3, 1.0, at));
}

TEST_F(Tags, TheRightAxisIsLabelledInTheEngineeringValuesOfItsTag)
{
    EXPECT_EQ(LabelAnswers::AxisLabel(tags, 1, 0.0, 2), "50");
    // For TI205, axis value 40 is 50 + 0.4 × 100 = 90 with no decimals. With FIC101 on the right
    // axis it becomes 0 + 0.4 × 200 = 80.0, with one decimal.
    EXPECT_EQ(LabelAnswers::AxisLabel(tags, 1, 40.0, 2), "90");
    EXPECT_EQ(LabelAnswers::AxisLabel(tags, 1, 100.0, 2), "150");
    tags.SetRightAxisTag(0);
    EXPECT_EQ(LabelAnswers::AxisLabel(tags, 1, 40.0, 2), "80.0");
    // Only value labels of the right axis are answered.
    EXPECT_FALSE(LabelAnswers::AxisLabel(tags, 1, 40.0, 1));
    EXPECT_FALSE(LabelAnswers::AxisLabel(tags, 2, 40.0, 2));
    EXPECT_FALSE(LabelAnswers::AxisLabel(tags, 1, std::nan(""), 2));
}

TEST_F(Tags, TheAnswersGoBackThroughTheChartWhileItAsks)
{
    FlpGrf chart;
    // Point 1 gets its time on trace 0 and 25 % on trace 2.
    chart.PutPoint(1, 0, at.Value());
    chart.PutPoint(1, 2, 25.0);
    std::optional<QString> pointAnswer;
    // The connection handles the chart's request, but the test below calls the answer directly
    // instead of waiting for the signal.
    QObject::connect(&chart, &FlpGrf::PointLabelRequest, [&](int trace, int point) {
        LabelAnswers::AnswerPointLabel(chart, tags, trace, point);
    });
    // The chart raises the request itself when the pointer rests on a point; here the slot is driven
    // the same way and the chart records the answer call.
    chart.TakeCalls();
    LabelAnswers::AnswerPointLabel(chart, tags, 2, 1);
    const std::vector<ChartCall> calls = chart.TakeCalls();
    // The point's value is read first and the label is answered last, with a second call in
    // between that the test does not check.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].dispid, kPointValue);
    EXPECT_EQ(calls[2].dispid, kAnswerLabel);
    EXPECT_EQ(calls[2].args[0].toString(), "TI205.PV, 75 degC, 10:15:07");
    // A point the chart does not hold is not answered.
    LabelAnswers::AnswerPointLabel(chart, tags, 2, 5);
    // Only two calls are made for point 5, which holds nothing, so no answer call follows.
    EXPECT_EQ(chart.TakeCalls().size(), 2u);
}

// Fake tag panel. Open records what was shown, and Close empties the text so the test can tell it
// was called.
class RecordingTagPanel : public TagEditView {
public:
    void OpenTagPanel(int slot, const QString& shownCaption, const QString& shownText) override
    {
        openSlot = slot;
        caption = shownCaption;
        text = shownText;
        open = true;
    }
    QString TagPanelText() const override { return text; }
    QString TagPanelParameter() const override { return parameter; }
    void CloseTagPanel() override
    {
        text.clear();
        open = false;
    }

    int openSlot = -1;
    QString caption;
    QString text;
    QString parameter = QStringLiteral("PV");
    bool open = false;
};

TEST(TagEditor, OkAsksForTheTypedTagUpperCasedOrClearsTheSlotWhenTheNameIsEmpty)
{
    RecordingTagPanel panel;
    TagEditor editor(panel);
    // Slot 2 is shown to the user as Tag 3.
    editor.Open(2, QStringLiteral("TI205"));
    EXPECT_EQ(panel.caption, "Tag 3");
    EXPECT_EQ(panel.openSlot, 2);
    EXPECT_EQ(panel.text, "TI205");

    struct Case {
        const char* typed;
        bool clears;
        const char* name;
    };
    // Typed names are trimmed and upper-cased. Empty or blank text clears the slot, with no name
    // and no parameter.
    const Case cases[] = {{"fic101", false, "FIC101"}, {" lic7 ", false, "LIC7"}, {"", true, ""}, {"   ", true, ""}};
    for (const Case& c : cases) {
        panel.text = QString::fromLatin1(c.typed);
        panel.parameter = QStringLiteral("SP");
        const TagEditor::Decision decision = editor.Ok();
        // The index is one-based, 3 for slot 2, and the parameter is read from the panel when OK
        // is pressed.
        EXPECT_EQ(decision.index, 3) << c.typed;
        EXPECT_EQ(decision.clearSlot, c.clears) << c.typed;
        EXPECT_EQ(decision.name, QString::fromLatin1(c.name)) << c.typed;
        EXPECT_EQ(decision.parameter, c.clears ? QString() : QStringLiteral("SP")) << c.typed;
    }
    editor.Close();
    EXPECT_FALSE(panel.open);
    EXPECT_TRUE(panel.text.isEmpty());
}

// ShowValuePanelText replaces the text, which is how a refused limit is put back before the test
// reads it.
class RecordingValuePanel : public ValueEditView {
public:
    void OpenValuePanel(int slot, RangeLimit edited, const QString& shownCaption, const QString& shownText) override
    {
        openSlot = slot;
        limit = edited;
        caption = shownCaption;
        text = shownText;
        open = true;
    }
    QString ValuePanelText() const override { return text; }
    void ShowValuePanelText(const QString& shown) override { text = shown; }
    void CloseValuePanel() override { open = false; }

    int openSlot = -1;
    RangeLimit limit = RangeLimit::High;
    QString caption;
    QString text;
    bool open = false;
};

class RangeEditing : public Tags {
protected:
    RecordingValuePanel panel;
    // The tags from the base class and the panel both exist before the editor that holds them.
    RangeEditor editor{panel, tags};
};

TEST_F(RangeEditing, OnlyAValidTagsLimitsOpenThePanel)
{
    // The caption is the limit's name and the one-based index, so slot 1's low limit reads PVEULO
    // 2.
    EXPECT_TRUE(editor.Open(1, RangeLimit::Low, QStringLiteral("50")));
    EXPECT_EQ(panel.caption, "PVEULO 2");
    EXPECT_EQ(panel.limit, RangeLimit::Low);
    EXPECT_EQ(panel.text, "50");
    panel.open = false;
    EXPECT_TRUE(editor.Open(0, RangeLimit::High, QStringLiteral("200.0")));
    EXPECT_EQ(panel.caption, "PVEUHI 1");
    panel.open = false;
    // Marking slot 1 invalid, or naming slot 3, which is past the tags in use, refuses to open and
    // leaves the panel closed.
    tags.Tag(1)->SetIsValidTag(false);
    EXPECT_FALSE(editor.Open(1, RangeLimit::High, QString()));
    EXPECT_FALSE(editor.Open(3, RangeLimit::High, QString()));
    EXPECT_FALSE(panel.open);
}

TEST_F(RangeEditing, ALimitThatKeepsTheRangeTheRightWayRoundIsStored)
{
    editor.Open(1, RangeLimit::Low, QStringLiteral("50"));
    // Surrounding spaces are accepted, and the exponent form 1e3 below reads as 1000.
    panel.text = QStringLiteral(" 60.5 ");
    const std::optional<RangeEditor::Store> low = editor.Ok();
    ASSERT_TRUE(low);
    EXPECT_EQ(low->index, 2);
    EXPECT_EQ(low->limit, RangeLimit::Low);
    EXPECT_FLOAT_EQ(low->value, 60.5f);

    editor.Open(1, RangeLimit::High, QStringLiteral("150"));
    panel.text = QStringLiteral("1e3");
    const std::optional<RangeEditor::Store> high = editor.Ok();
    ASSERT_TRUE(high);
    EXPECT_FLOAT_EQ(high->value, 1000.0f);
}

TEST_F(RangeEditing, ALimitThatIsNoNumberOrCrossesTheOtherIsRefusedShowingTheOldLimit)
{
    struct Case {
        RangeLimit limit;
        const char* typed;
        const char* shown;
    };
    // Slot 0 spans 0..200 with one decimal, so a refusal shows the old limit as 0.0 or 200.0.
    const Case cases[] = {
        {RangeLimit::Low, "200", "0.0"},    // equal to the high limit
        {RangeLimit::Low, "250", "0.0"},    // above it
        {RangeLimit::High, "0", "200.0"},   // equal to the low limit
        {RangeLimit::High, "-5", "200.0"},
        {RangeLimit::Low, "abc", "0.0"},
        {RangeLimit::High, "12x", "200.0"},
        {RangeLimit::High, "inf", "200.0"}, // no finite limit
        {RangeLimit::High, "nan", "200.0"},
        {RangeLimit::High, "1e39", "200.0"}, // beyond a single
        {RangeLimit::Low, "", "0.0"},
    };
    for (const Case& c : cases) {
        editor.Open(0, c.limit, QStringLiteral("opened"));
        panel.text = QString::fromLatin1(c.typed);
        EXPECT_FALSE(editor.Ok()) << c.typed;
        EXPECT_TRUE(panel.open) << c.typed;
        EXPECT_EQ(panel.text, QString::fromLatin1(c.shown)) << c.typed;
        // OK again on the limit shown changes nothing and closes.
        EXPECT_FALSE(editor.Ok()) << c.typed;
        EXPECT_FALSE(panel.open) << c.typed;
    }
}

TEST_F(RangeEditing, OkOnTheTextAsOpenedClosesWithoutStoringTheRoundedLimit)
{
    // 149.6 shown with no decimals is 150, and OK on that unchanged text must not store 150 over
    // the real 149.6.
    tags.Tag(1)->SetEUHI(149.6f);
    editor.Open(1, RangeLimit::High, QStringLiteral("150"));  // 149.6 shown with no decimals
    EXPECT_FALSE(editor.Ok());
    EXPECT_FALSE(panel.open);
    EXPECT_FLOAT_EQ(tags.Tag(1)->EUHI(), 149.6f);
}

TEST(RangeEditorNumeric, TakesFiniteSingleNumbersOnly)
{
    EXPECT_EQ(RangeEditor::Numeric(QStringLiteral("-12.5")), -12.5f);
    EXPECT_EQ(RangeEditor::Numeric(QStringLiteral(" 3e2 ")), 300.0f);
    EXPECT_EQ(RangeEditor::Numeric(QStringLiteral("3.4e38")), 3.4e38f);
    // Anything that is not a finite float is refused: commas, hex, infinities, NaN, overflow past
    // the float range, doubled signs and two numbers.
    for (const char* text : {"", " ", "1,5", "0x10", "inf", "-inf", "nan", "1e39", "--1", "1 2"})
        EXPECT_FALSE(RangeEditor::Numeric(QString::fromLatin1(text))) << text;
}

} // namespace
