#include "ControlFixture.h"

#include "display/ElidedLineEdit.h"
#include "display/ValueBox.h"
#include "history/HistBuffer.h"
#include "interaction/CursorZoom.h"
#include "history/ValueFlagRule.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QRadioButton>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <cmath>

using namespace quorvel;

// What the operator reads off the control beyond the trace itself: names that keep their start, the
// paused state, the rows at small sizes and the flags in the value boxes.
class Operator : public ControlTest {
protected:
    void DefineTags(const QStringList& tags)
    {
        control->SetNumTags(static_cast<int>(tags.size()));
        for (int i = 0; i < tags.size(); ++i)
            control->SetTagParameter(i + 1, tags[i]);
        Connect();
        control->DefineTags();
    }
    void Tick()
    {
        Clock::Advance(1);
        control->tmr1sec_Timer();
    }
    ElidedLineEdit* Elided(QLineEdit* box)
    {
        auto* elided = qobject_cast<ElidedLineEdit*>(box);
        EXPECT_NE(elided, nullptr) << box->objectName().toStdString();
        return elided;
    }
};

TEST_F(Operator, LongRowTextsKeepTheirStartEndInAnEllipsisAndShowInFullAsTheTip)
{
    const QString longTag = QStringLiteral("FIC101A_REACTOR_FEED_TRAIN_A");
    const QString longDesc = QStringLiteral("Reactor feed flow controller, train A, upstream of the preheater");
    const QString longUnits = QStringLiteral("tonnes per hour");
    DefineTags({longTag + QStringLiteral(".PV"), QStringLiteral("LIC205.PV")});
    control->SetPtDesc(1, longDesc);
    control->SetEuDesc(1, longUnits);
    control->SetPtDesc(2, QStringLiteral("Level"));
    control->SetEuDesc(2, QStringLiteral("%"));
    control->show();
    QApplication::processEvents();

    ControlChildren& c = Children();
    struct Case {
        QLineEdit* box;
        QString text;
        bool cut;
    };
    const Case cases[] = {{c.txtTag[0], longTag, true},         {c.txtPtDesc[0], longDesc, true},
                          {c.txtEu[0], longUnits, true},         {c.txtTag[1], QStringLiteral("LIC205"), false},
                          {c.txtPtDesc[1], QStringLiteral("Level"), false}, {c.txtEu[1], QStringLiteral("%"), false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.box->objectName().toStdString());
        ElidedLineEdit* box = Elided(k.box);
        ASSERT_NE(box, nullptr);
        // The box still holds the whole text for whoever reads it by name; the tip shows it whole.
        EXPECT_EQ(box->text(), k.text);
        EXPECT_EQ(box->toolTip(), k.text);
        const QString shown = box->ShownText();
        if (k.cut) {
            ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
            const QString kept = shown.chopped(1);
            EXPECT_GE(kept.size(), 3) << "too little of the start is kept";
            EXPECT_TRUE(k.text.startsWith(kept)) << shown.toStdString();
            EXPECT_LE(box->fontMetrics().horizontalAdvance(shown), box->width());
        } else {
            EXPECT_EQ(shown, k.text);
        }
    }

    // A shorter name replaces both the drawn text and the tip; a deleted tag leaves no stale tip behind.
    control->SetTagParameter(1, QStringLiteral("FIC1.PV"));
    control->DefineTags();
    EXPECT_EQ(Elided(c.txtTag[0])->ShownText(), QStringLiteral("FIC1"));
    EXPECT_EQ(c.txtTag[0]->toolTip(), QStringLiteral("FIC1"));
    control->DeleteTag(1);
    for (QLineEdit* box : {c.txtTag[0], c.txtPtDesc[0], c.txtEu[0], c.txtTag[1], c.txtPtDesc[1], c.txtEu[1]})
        EXPECT_EQ(box->toolTip(), box->text()) << box->objectName().toStdString();
    EXPECT_NE(c.txtPtDesc[0]->toolTip(), longDesc);
}

TEST_F(Operator, AStoppedTrendSaysSoOverThePlotAndItsValuesHeadingSaysTheyAreLive)
{
    DefineTags({QStringLiteral("FIC101.PV"), QStringLiteral("LIC205.PV")});
    control->show();
    ControlChildren& c = Children();
    auto* caption = Child<QLabel>("lblPaused");
    ASSERT_NE(caption, nullptr);
    control->PutValues(std::vector<float>{100.0f, 20.0f});
    Tick();
    EXPECT_FALSE(caption->isVisible());
    EXPECT_EQ(c.txtCursor->text(), "Current Values");

    c.cmdStop->click();
    ASSERT_FALSE(control->IsRealTime());
    // The boxes go on following the pushed values beside the frozen trace, and the heading says so.
    control->PutValues(std::vector<float>{120.0f, 25.0f});
    Tick();
    EXPECT_EQ(c.txtValue[0]->text(), "120");
    EXPECT_EQ(c.txtCursor->text(), "Current Values (live)");
    ASSERT_TRUE(caption->isVisible());
    EXPECT_EQ(caption->text(), QStringLiteral("Paused \u2014 History"));
    // On the plot's top, in its middle, above the chart and not taking its mouse.
    const QRect chart = c.flpGrf->geometry();
    const QRect shown = caption->geometry();
    EXPECT_TRUE(chart.contains(shown)) << shown.x() << "," << shown.y();
    EXPECT_LT(shown.top() - chart.top(), shown.height());
    EXPECT_LE(std::abs(shown.center().x() - chart.center().x()), 1);
    EXPECT_EQ(control->childAt(shown.center()), c.flpGrf);
    // The caption follows the chart when the control is resized.
    control->resize(kWidth - 200, kHeight);
    EXPECT_LE(std::abs(caption->geometry().center().x() - c.flpGrf->geometry().center().x()), 1);

    // Live again: the caption goes and the heading reads as described.
    c.cmdRightNow->click();
    ASSERT_TRUE(control->IsRealTime());
    EXPECT_FALSE(caption->isVisible());
    EXPECT_EQ(c.txtCursor->text(), "Current Values");
    Tick();
    EXPECT_EQ(c.txtCursor->text(), "Current Values");
}

TEST_F(Operator, SteppingBackIsPausedToo)
{
    DefineTags({QStringLiteral("FIC101.PV")});
    control->show();
    Tick();
    Children().cmdLargeLeft->click();
    ASSERT_FALSE(control->IsRealTime());
    EXPECT_TRUE(Child<QLabel>("lblPaused")->isVisible());
    Tick();
    EXPECT_EQ(Children().txtCursor->text(), "Current Values (live)");
}

namespace {
// The children that overlap the navigation frame, among those shown.
QStringList OverNavigation(QWidget& control, const QWidget& nav)
{
    QStringList over;
    for (QWidget* child : control.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child != &nav && child->isVisibleTo(&control) && child->geometry().intersects(nav.geometry()))
            over << child->objectName();
    return over;
}
} // namespace

TEST_F(Operator, SmallControlsHideDescriptionsThenRangesThenUnitsRatherThanDrawOverTheButtons)
{
    DefineTags({QStringLiteral("FIC101.PV"), QStringLiteral("LIC205.PV"), QStringLiteral("PIC120.PV"),
                QStringLiteral("TIC310.PV")});
    control->SetPtDesc(1, QStringLiteral("Reactor feed"));
    control->show();
    ControlChildren& c = Children();
    struct Case {
        QSize size;
        bool descriptions, ranges, units;
    };
    const Case cases[] = {
        {{1280, 720}, true, true, true},
        {{1000, 600}, true, true, true},
        {{800, 500}, false, false, true},
        {{640, 400}, false, false, false},
        {{1280, 720}, true, true, true}, // and back: everything returns
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.size.width()) + "x" + std::to_string(k.size.height()));
        control->resize(k.size);
        EXPECT_EQ(OverNavigation(*control, *c.fraNav), QStringList());
        EXPECT_TRUE(control->PtDescVisible()) << "the property is the user's, not the layout's";
        EXPECT_EQ(c.txtPtDesc[0]->isVisible(), k.descriptions);
        EXPECT_EQ(c.labelDescription->isVisible(), k.descriptions);
        EXPECT_EQ(c.txtEUHI[3]->isVisible(), k.ranges);
        EXPECT_EQ(c.labelEuLow->isVisible(), k.ranges);
        EXPECT_EQ(c.txtEu[2]->isVisible(), k.units);
        // What is left of the rows is whole: names, values and both axis choosers in every row.
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(c.txtTag[i]->isVisible());
            EXPECT_TRUE(c.txtValue[i]->isVisible());
            EXPECT_TRUE(c.optAxisRight[i]->isVisible());
        }
        // Without descriptions the legend takes their column, as PtDescVisible False lays it out.
        if (!k.descriptions) {
            EXPECT_EQ(c.shapeLegend->x(), c.txtPtDesc[0]->x());
        }
    }
}

// A value beyond its tag's range is marked on the side it left by, a missing one sits on a deep red plate,
// each with its reason as the tip; the box's text stays the described one. ValueFlags off shows the number
// alone.
TEST_F(Operator, ValueBoxesFlagValuesBeyondTheRangeAndBadValues)
{
    DefineTags({QStringLiteral("FIC101.PV"), QStringLiteral("LIC205.PV")});
    control->SetPVEULO(1, 0.0f);
    control->SetPVEUHI(1, 200.0f);
    control->SetPVEULO(2, 0.0f);
    control->SetPVEUHI(2, 100.0f);
    control->show();
    ControlChildren& c = Children();
    auto* flow = qobject_cast<ValueBox*>(c.txtValue[0]);
    auto* level = qobject_cast<ValueBox*>(c.txtValue[1]);
    ASSERT_NE(flow, nullptr);
    ASSERT_NE(level, nullptr);
    const QColor normalBase = flow->palette().color(QPalette::Base);

    struct Case {
        float flowValue;
        float levelValue;
        QString flowMark;
        QString levelMark;
        bool levelBad;
    };
    const float nan = control->NaN();
    const Case cases[] = {
        {100.0f, 50.0f, "", "", false},
        // The limits themselves are inside the range.
        {200.0f, 0.0f, "", "", false},
        {285.2f, -3.0f, "\u25B2", "\u25BC", false},
        {150.0f, nan, "", "", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.flowValue);
        control->PutValues(std::vector<float>{k.flowValue, k.levelValue});
        Tick();
        EXPECT_EQ(flow->Mark(), k.flowMark);
        EXPECT_EQ(level->Mark(), k.levelMark);
        EXPECT_EQ(level->Flag() == ValueFlag::Bad, k.levelBad);
        EXPECT_EQ(level->palette().color(QPalette::Base) != normalBase, k.levelBad);
        if (k.levelBad) {
            EXPECT_EQ(level->text(), "---");
        }
    }
    EXPECT_EQ(level->toolTip(), "No valid value");
    control->PutValues(std::vector<float>{285.2f, 50.0f});
    Tick();
    // The box keeps its format for the range; the tip gives the value as it came.
    EXPECT_EQ(flow->text(), "285");
    EXPECT_EQ(flow->toolTip(), "Above its range: 285.2 > 200");
    EXPECT_EQ(level->palette().color(QPalette::Base), normalBase);

    // The arrow is drawn: the box's left end differs from the same box unflagged.
    const auto leftEnd = [&] { return flow->grab().toImage().copy(0, 0, flow->height(), flow->height()); };
    const QImage flagged = leftEnd();
    QSignalSpy changed(control.get(), &GraphOCX::ValueFlagsChanged);
    control->SetValueFlags(false);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(flow->Mark(), "");
    EXPECT_EQ(flow->toolTip(), "");
    EXPECT_NE(leftEnd(), flagged);
    control->PutValues(std::vector<float>{150.0f, nan});
    Tick();
    EXPECT_EQ(level->palette().color(QPalette::Base), normalBase);
    EXPECT_EQ(level->text(), "---");

    // Back on: the flags in effect show again at once.
    control->SetValueFlags(true);
    EXPECT_EQ(level->Flag(), ValueFlag::Bad);
    EXPECT_NE(level->palette().color(QPalette::Base), normalBase);
}

// The shown range as CSV, as the container's menu and scripts export it: the defined tags' columns and
// the buffered samples of the range only.
TEST_F(Operator, TheShownRangeExportsAsCsv)
{
    DefineTags({QStringLiteral("FIC101.PV"), QStringLiteral("LIC205.PV")});
    control->SetEuDesc(1, QStringLiteral("m3/h"));
    control->SetEuDesc(2, QStringLiteral("%"));
    for (int s = 0; s < 12; ++s) {
        control->PutValues(std::vector<float>{100.0f + static_cast<float>(s), 50.0f});
        Tick();
    }
    const QStringList lines = control->ShownRangeCsv().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0], "Time,FIC101.PV [m3/h],LIC205.PV [%]");
    const QDateTime start = control->StartTime();
    const QDateTime end = control->EndTime();
    QDateTime previous;
    for (int i = 1; i < lines.size(); ++i) {
        const QStringList cells = lines[i].split(u',');
        ASSERT_EQ(cells.size(), 3) << lines[i].toStdString();
        const QDateTime time = QDateTime::fromString(cells[0], Qt::ISODate);
        ASSERT_TRUE(time.isValid()) << cells[0].toStdString();
        EXPECT_GE(time, start.addSecs(-1));
        EXPECT_LE(time, end.addSecs(1));
        if (previous.isValid()) {
            EXPECT_GT(time, previous);
        }
        previous = time;
        EXPECT_EQ(cells[2], "50");
    }
    // The newest row holds the newest average the control plotted.
    bool valid = false;
    EXPECT_EQ(lines.last().split(u',')[1].toFloat(), control->History().GetVal(1, 0, valid));
}

// The keyboard on the focused chart: the arrows walk the cursor over the buffered samples, Home puts it on
// the first one shown, Escape takes it away, Page Up steps a window back as the large Back button does and
// End returns to the present.
TEST_F(Operator, TheKeyboardMovesTheCursorSampleBySampleAndSteps)
{
    DefineTags({QStringLiteral("FIC101.PV")});
    control->SetHistoryWindow(QStringLiteral("30m"));
    control->show();
    for (int s = 0; s < 60; ++s) {
        control->PutValues(std::vector<float>{100.0f + static_cast<float>(s)});
        Tick();
    }
    ControlChildren& c = Children();
    c.cmdStop->click();
    FlpGrf* chart = c.flpGrf;
    chart->setFocus();
    const HistBuffer& history = control->History();
    const auto cursorTime = [&] {
        const Date start = Date::FromDateTime(control->StartTime());
        const Date end = Date::FromDateTime(control->EndTime());
        return Date(start.Value() + control->Cursor().CursorFraction() * (end.Value() - start.Value()));
    };
    const auto sampleTime = [&](int index) {
        bool valid = false;
        return history.GetTimestamp(index, valid);
    };
    const auto near = [](Date a, Date b) { return std::abs(a.Value() - b.Value()) * Date::kSecondsPerDay < 1.0; };

    // Left without a cursor places it on the newest sample shown; then one sample earlier at a time.
    QTest::keyClick(chart, Qt::Key_Left);
    ASSERT_TRUE(control->Cursor().CursorShown());
    QTest::keyClick(chart, Qt::Key_Left);
    EXPECT_TRUE(near(cursorTime(), sampleTime(1))) << cursorTime().Format(u"hh:nn:ss").toStdString();
    QTest::keyClick(chart, Qt::Key_Left);
    EXPECT_TRUE(near(cursorTime(), sampleTime(2)));
    QTest::keyClick(chart, Qt::Key_Right);
    EXPECT_TRUE(near(cursorTime(), sampleTime(1)));
    // The heading shows the cursor's time, as a click on the plot would.
    EXPECT_NE(c.txtCursor->text(), "Current Values (live)");

    // Home: the oldest sample in the shown range.
    QTest::keyClick(chart, Qt::Key_Home);
    const Date start = Date::FromDateTime(control->StartTime());
    int oldest = 0;
    while (oldest + 1 < history.NumSamples() && !(sampleTime(oldest + 1) < start))
        ++oldest;
    EXPECT_TRUE(near(cursorTime(), sampleTime(oldest)));

    QTest::keyClick(chart, Qt::Key_Escape);
    EXPECT_FALSE(control->Cursor().CursorShown());
    EXPECT_EQ(c.txtCursor->text(), "Current Values (live)");

    // Page Up and Page Down are the large Back and Forward buttons (their steps are the navigation's own
    // tests); End returns to the present.
    QSignalSpy back(c.cmdLargeLeft, &QPushButton::clicked);
    QTest::keyClick(chart, Qt::Key_PageUp);
    EXPECT_EQ(back.count(), 1);
    QSignalSpy forward(c.cmdLargeRight, &QPushButton::clicked);
    QTest::keyClick(chart, Qt::Key_PageDown);
    EXPECT_EQ(forward.count(), c.cmdLargeRight->isEnabled() ? 1 : 0);
    ASSERT_FALSE(control->IsRealTime());
    QTest::keyClick(chart, Qt::Key_End);
    EXPECT_TRUE(control->IsRealTime());
}
