// Every door of the control that a script reaches, tried with the values a hurried or hostile script
// hands it: a table per door, each case run as a script by the container's own script runner against a
// real control. A refused call must raise a script error naming the member and change nothing; a value
// that is not a number must be stored as NaN, never as 0 or an infinity.
#include "ScriptRunner.h"
#include "TrendRun.h"

#include "chart/FlpGrf.h"
#include "common/ChartDispid.h"
#include "common/Clock.h"
#include "control/GraphOCX.h"
#include "interaction/CursorZoom.h"
#include "display/ControlChildren.h"
#include "history/HistBuffer.h"
#include "sources/SampleTables.h"
#include "tags/TagDef.h"
#include "TestHistorian.h"

#include <QJSEngine>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>
#include <memory>

using namespace quorvel;

namespace {

constexpr int kNoError = 10;
constexpr int kNamedError = 20;
constexpr int kOtherError = 30;
// Longer than any window's update period.
constexpr int kMaxUpdatePeriod = 3600;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

bool SameValue(float a, float b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

class ScriptDoors : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::Pin(Date::FromParts(2026, 6, 10, 12, 0, 0));
        SampleTables::Reset();
        historian = std::make_unique<test::ServedProgId>(QStringLiteral("VisualPHD.Data"),
                                                         test::EmptyHistorianFactory());
        control = std::make_unique<GraphOCX>();
        control->UserControl_InitProperties();
        control->resize(1280, 720);
        control->show();
    }
    void TearDown() override
    {
        control.reset();
        historian.reset();
        SampleTables::Reset();
        Clock::Unpin();
    }

    // Runs `body`; the status tells whether it ended normally, with an error whose text names
    // `member`, or with another error.
    int Run(const QString& body, const QString& member)
    {
        const QString script = QStringLiteral("try {\n") + body +
                               QStringLiteral("\n} catch (e) { host.log(String(e)); host.exit(String(e).indexOf(\"%1\") >= 0 ? %2 : %3); }\n"
                                              "host.exit(%4);\n")
                                   .arg(member)
                                   .arg(kNamedError)
                                   .arg(kOtherError)
                                   .arg(kNoError);
        const QString path = dir.filePath(QStringLiteral("case.js"));
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(script.toUtf8());
        file.close();
        QJSEngine engine;
        return ScriptRunner::Run(engine, *control, path);
    }

    // Four defined tags, each with its description, units, decimals and range.
    void DefineFourTags()
    {
        control->SetNumTags(4);
        const char* names[] = {"FIC101.PV", "LIC102.PV", "TIC103.SP", "PIC104.OP"};
        for (int i = 1; i <= 4; ++i)
            control->SetTagParameter(i, QString::fromLatin1(names[i - 1]));
        control->DefineTags();
        for (int i = 1; i <= 4; ++i) {
            control->SetPtDesc(i, QStringLiteral("desc %1").arg(i));
            control->SetEuDesc(i, QStringLiteral("eu %1").arg(i));
            control->SetNumDecimals(i, 1);
            control->SetPVEUHI(i, 100.0f * static_cast<float>(i));
            control->SetPVEULO(i, -1.0f * static_cast<float>(i));
        }
    }

    // Everything an indexed member could change, as one text.
    QString State() const
    {
        QStringList parts;
        const ControlChildren& c = control->Children();
        for (int i = 1; i <= 4; ++i)
            parts << control->TagParameter(i) << control->PtDesc(i) << control->EuDesc(i)
                  << QString::number(control->NumDecimals(i)) << QString::number(control->PVEUHI(i))
                  << QString::number(control->PVEULO(i)) << QString::number(control->TraceColour(i))
                  << c.txtPtDesc[i - 1]->text() << c.txtEu[i - 1]->text() << c.txtEUHI[i - 1]->text()
                  << c.txtEULO[i - 1]->text();
        for (int k = 0; k < SampleTables::kCount; ++k)
            parts << SampleTables::Method(k);
        parts << QString::number(control->NumTags()) << QString::number(control->ValidTagCount());
        return parts.join(u'|');
    }

    QTemporaryDir dir;
    std::unique_ptr<test::ServedProgId> historian;
    std::unique_ptr<GraphOCX> control;
};

} // namespace

// Rows 5 and 6 of the hostile-input findings: pushed values that are not numbers, or that a float cannot
// hold, are stored and trended as NaN.
TEST_F(ScriptDoors, PushedValuesThatAreNotFiniteFloatsAreStoredAsNaN)
{
    struct Case { const char* call; float expected; };
    const Case cases[] = {
        {"ctrl.PutValues([null])", kNaN},
        {"ctrl.PutValues([undefined])", kNaN},
        {"ctrl.PutValues(['n/a'])", kNaN},
        {"ctrl.PutValues([{}])", kNaN},
        {"ctrl.PutValues([, 5])", kNaN},  // a hole
        {"ctrl.PutValues([true])", kNaN},
        {"ctrl.PutValues([1e40])", kNaN},
        {"ctrl.PutValues([Infinity])", kNaN},
        {"ctrl.PutValues([-Infinity])", kNaN},
        {"ctrl.PutValues([NaN])", kNaN},
        {"ctrl.PutValueStrings(['1e39'])", kNaN},
        {"ctrl.PutValueStrings(['Infinity'])", kNaN},
        {"ctrl.PutValuesVar([1e40])", kNaN},
        {"ctrl.PutValuesVar([null])", kNaN},
        // Sound values still go through.
        {"ctrl.PutValues([12.5])", 12.5f},
        {"ctrl.PutValues(['7.25'])", 7.25f},
        {"ctrl.PutValues([3.4e38])", 3.4e38f},
        {"ctrl.PutValueStrings([' 3.5 '])", 3.5f},
        {"ctrl.PutValuesVar([2])", 2.0f},
    };
    control->SetTagParameter(1, QStringLiteral("FIC101.PV"));
    control->tmrPHDConnect_Timer();
    control->DefineTags();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        control->PutValues(std::vector<float>{99.0f, 99.0f, 99.0f, 99.0f});
        ASSERT_EQ(Run(QString::fromLatin1(c.call), QStringLiteral("PutValue")), kNoError);
        EXPECT_TRUE(SameValue(control->CurrentValues()[0], c.expected)) << control->CurrentValues()[0];
        // The tick trends what was stored: the next sample, averaged over the update period, holds it.
        const Date lastSample = control->History().LastTimestamp();
        for (int tick = 0; tick < kMaxUpdatePeriod && control->History().LastTimestamp() == lastSample; ++tick) {
            Clock::Advance(1);
            control->tmr1sec_Timer();
        }
        bool valid = false;
        const float trended = control->History().GetVal(1, 0, valid);
        EXPECT_TRUE(valid);
        EXPECT_TRUE(SameValue(trended, c.expected)) << trended;
    }
    // An element that cannot be read at all still makes PutValuesVar answer false, keeping what came before.
    control->PutValues(std::vector<float>{99.0f});
    EXPECT_EQ(Run(QStringLiteral("if (ctrl.PutValuesVar([{}]) !== false) throw new Error('true');"),
                  QStringLiteral("true")),
              kNoError);
    EXPECT_EQ(control->CurrentValues()[0], 99.0f);
}

// Row 7: an index that is not a whole 32-bit number is refused by every indexed member with a script error
// naming it, and nothing changes.
TEST_F(ScriptDoors, IndexesThatAreNotWholeNumbersAreRefusedAndChangeNothing)
{
    DefineFourTags();
    const char* calls[] = {
        "Point(@)", "TagParameter(@)", "SetTagParameter(@, 'XYZ.PV')", "PtDesc(@)", "SetPtDesc(@, 'changed')",
        "EuDesc(@)", "SetEuDesc(@, 'changed')", "NumDecimals(@)", "SetNumDecimals(@, 3)", "PVEUHI(@)",
        "SetPVEUHI(@, 555)", "PVEULO(@)", "SetPVEULO(@, -555)", "TraceColour(@)", "SetTraceColour(@, 255)",
        "ConfigSampleInterval(@)", "ConfigSampleMethod(@)", "SetConfigSampleMethod(@, 'average')",
        "DeleteTag(@)",
    };
    const char* indexes[] = {"undefined", "NaN", "'abc'", "'3'", "2.5", "4294967299", "-4294967295",
                             "Infinity", "null", "{}", "[1]"};
    const QString before = State();
    for (const char* call : calls) {
        const QString member = QString::fromLatin1(call).section(u'(', 0, 0);
        for (const char* index : indexes) {
            const QString body = QStringLiteral("ctrl.") + QString::fromLatin1(call).replace(u'@', QString::fromLatin1(index));
            SCOPED_TRACE(body.toStdString());
            EXPECT_EQ(Run(body, member + QStringLiteral(": ")), kNamedError);
            EXPECT_EQ(State(), before);
        }
    }
    // SetConfigSampleMethod(undefined, ...) no longer rewrites the process-wide entry 0, nor does
    // DeleteTag(2^32 + 3) delete tag 3.
    EXPECT_EQ(SampleTables::Method(0), before.section(u'|', 44, 44));
    EXPECT_TRUE(control->Point(3) != nullptr && static_cast<TagDef*>(control->Point(3))->IsValidTag());
}

TEST_F(ScriptDoors, WholeIndexesKeepTheirPlaceholdersAndDelTagAnswersFalse)
{
    DefineFourTags();
    const QString before = State();
    const char* answers[] = {
        "ctrl.TagParameter(9) === '---'", "ctrl.PtDesc(0) === '---'", "ctrl.NumDecimals(5) === -1",
        "ctrl.PVEUHI(-1) === -1", "ctrl.TraceColour(0) === 0", "ctrl.Point(5) === null",
        "ctrl.ConfigSampleInterval(14) === -1", "ctrl.ConfigSampleMethod(-1) === 'Invalid'",
        "ctrl.DelTag(4294967299) === false", "ctrl.DelTag(undefined) === false", "ctrl.DelTag('abc') === false",
        "ctrl.DelTag(2.5) === false", "ctrl.DelTag(9) === true",
    };
    for (const char* answer : answers) {
        SCOPED_TRACE(answer);
        EXPECT_EQ(Run(QStringLiteral("if (!(%1)) throw new Error('wrong answer');").arg(QString::fromLatin1(answer)),
                      QStringLiteral("wrong answer")),
                  kNoError);
        EXPECT_EQ(State(), before);
    }
    // A sound index reaches the member.
    EXPECT_EQ(Run(QStringLiteral("ctrl.SetPtDesc(2, 'Level'); ctrl.SetConfigSampleMethod(3, 'average'); "
                                 "ctrl.DelTag(4);"),
                  QStringLiteral("-")),
              kNoError);
    EXPECT_EQ(control->PtDesc(2), "Level");
    EXPECT_EQ(SampleTables::Method(3), "AVERAGE");
    EXPECT_FALSE(static_cast<TagDef*>(control->Point(4))->IsValidTag());
}

// Row 8: a range limit that is NaN or infinite (or that a float cannot hold) is refused; the box keeps the
// valid limit. From C++ the typed setter ignores it the same way.
TEST_F(ScriptDoors, RangeLimitsThatAreNotFiniteAreRefused)
{
    DefineFourTags();
    const char* calls[] = {"SetPVEUHI(1, NaN)", "SetPVEUHI(1, Infinity)", "SetPVEUHI(1, -Infinity)",
                           "SetPVEUHI(1, 1e40)", "SetPVEUHI(1, 'abc')", "SetPVEUHI(1, undefined)",
                           "SetPVEULO(1, NaN)", "SetPVEULO(1, -Infinity)", "SetPVEULO(1, -1e39)"};
    const QString box = control->Children().txtEUHI[0]->text();
    const QString before = State();
    for (const char* call : calls) {
        SCOPED_TRACE(call);
        const QString member = QString::fromLatin1(call).section(u'(', 0, 0);
        EXPECT_EQ(Run(QStringLiteral("ctrl.") + QString::fromLatin1(call), member + QStringLiteral(": ")), kNamedError);
        EXPECT_EQ(State(), before);
    }
    control->SetPVEUHI(1, kNaN);
    control->SetPVEULO(1, std::numeric_limits<float>::infinity());
    EXPECT_EQ(State(), before);
    EXPECT_EQ(control->Children().txtEUHI[0]->text(), box);
    EXPECT_EQ(control->PVEUHI(1), 100.0f);
    EXPECT_EQ(Run(QStringLiteral("ctrl.SetPVEUHI(1, 250)"), QStringLiteral("SetPVEUHI")), kNoError);
    EXPECT_EQ(control->PVEUHI(1), 250.0f);
}

// Row 9: a numeric property set to a value that is not a whole 32-bit number is refused with a script error
// naming it, instead of being wrapped or clamped from a converted 0.
TEST_F(ScriptDoors, NumericPropertiesRefuseWhatTheyCannotHold)
{
    struct Case { const char* property; const char* value; };
    const Case refused[] = {
        {"MaxPhdSamples", "1e308"}, {"MaxPhdSamples", "NaN"}, {"MaxPhdSamples", "2.5"},
        {"MaxPhdSamples", "undefined"}, {"BackColour", "1e308"}, {"BackColour", "-Infinity"},
        {"BackColour", "4294967296"}, {"DataSource", "Infinity"}, {"DataSource", "NaN"}, {"DataSource", "'web'"},
        {"NumTags", "NaN"}, {"NumTags", "4294967299"}, {"FontSize", "1e308"}, {"UpdateSecs", "Infinity"},
        {"PhdMinConfidence", "50.5"}, {"GraphBackColour", "NaN"}, {"GraphFrameColour", "1e308"},
        {"GraphGridColour", "'x'"}, {"NonSelectableTextBackgroundColour", "NaN"},
        {"SelectableTextBackgroundColour", "Infinity"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(std::string(c.property) + " = " + c.value);
        const QVariant before = control->property(c.property);
        EXPECT_EQ(Run(QStringLiteral("ctrl.%1 = %2;").arg(QString::fromLatin1(c.property), QString::fromLatin1(c.value)),
                      QString::fromLatin1(c.property) + QStringLiteral(": ")),
                  kNamedError);
        EXPECT_EQ(control->property(c.property), before);
    }
    // Whole numbers keep their documented handling, and the properties still read as numbers.
    EXPECT_EQ(Run(QStringLiteral("ctrl.MaxPhdSamples = 1000; ctrl.BackColour = 0xFF; ctrl.DataSource = 1;"
                                 "ctrl.DataSource = 2; ctrl.NumTags = 3; ctrl.GraphBackColour = 0xFFFFFFFF;"
                                 "if (ctrl.MaxPhdSamples !== 500 || ctrl.BackColour !== 255 || ctrl.DataSource !== 1"
                                 " || ctrl.NumTags !== 3) throw new Error('read back');"),
                  QStringLiteral("-")),
              kNoError);
    EXPECT_EQ(control->MaxPhdSamples(), 500);
    EXPECT_EQ(control->BackColour(), 0xFF);
    EXPECT_EQ(control->DataSource(), GraphOCX::DataSrcWeb);
    EXPECT_EQ(control->NumTags(), 3);
    EXPECT_EQ(control->GraphBackColour(), -1);
}

// Row 4: the script host's clock refuses a step or a time that is not one; the clock and its box stay right.
TEST_F(ScriptDoors, TheClockRefusesStepsAndTimesThatAreNotTimes)
{
    const Date pinned = Clock::Now();
    struct Case { const char* call; const char* member; };
    const Case cases[] = {
        {"host.advance(NaN)", "advance: "}, {"host.advance(Infinity)", "advance: "},
        {"host.advance(-Infinity)", "advance: "}, {"host.advance(undefined)", "advance: "},
        {"host.advance('abc')", "advance: "}, {"host.advance(1e300)", "advance: "},
{"host.pinClock('0050-01-01 00:00:00')", "pinClock: "},
        {"host.pinClock('abc')", "pinClock: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        EXPECT_EQ(Run(QString::fromLatin1(c.call), QString::fromLatin1(c.member)), kNamedError);
        EXPECT_EQ(Clock::Now(), pinned);
    }
    EXPECT_EQ(Run(QStringLiteral("host.tick();"), QStringLiteral("tick")), kNoError);
    EXPECT_EQ(control->Children().txtNow->text(), "10 Jun 26  12:00:01");
}

// Row 4 in the running container: the uncaught error ends the program with its text.
TEST(ScriptDoorsContainer, ANonFiniteAdvanceEndsTheScriptWithAnErrorNamingIt)
{
    QTemporaryDir dir;
    const QString script = WriteFile(dir, "nan.js", "host.pinClock('2026-06-10 12:00:00'); host.advance(NaN); host.tick();");
    const TrendRun run = RunTrend({QStringLiteral("--script"), script});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("advance: "))) << run.err.toStdString();
}

// Row 10: the present moving an hour earlier after 400 ticks. The samples move back with the clock: every
// tick after the step shows a window that starts before it ends and holds the trend, and the ring stays in
// time order.
TEST_F(ScriptDoors, TheClockSteppingBackKeepsTheTrendShown)
{
    const int status = Run(QStringLiteral(R"JS(
        function check(ok, what) { if (!ok) throw new Error("stepback: " + what); }
        function points(calls) {
            return calls.filter(function (c) { return c.kind === "put" && c.dispid === 261 && c.args[1] === 1; });
        }
        host.pinClock("2026-10-25 02:30:00");
        ctrl.SetTagParameter(1, "FIC101.PV");
        host.connectTimer();
        ctrl.DefineTags();
        for (var s = 0; s < 400; ++s) { ctrl.PutValues([s % 50]); host.tick(); }
        var before = ctrl.EndTime;
        var span = function () { return (ctrl.EndTime.getTime() - ctrl.StartTime.getTime()) / 1000; };
        var spanBefore = span();
        host.advance(-3600);
        host.chartCalls();
        var redrawn = 0;
        for (var t = 0; t < 320; ++t) {
            ctrl.PutValues([t % 50]);
            host.tick();
            var shown = points(host.chartCalls());
            check(ctrl.StartTime.getTime() <= ctrl.EndTime.getTime(), "start after end at tick " + t);
            check(ctrl.EndTime.getTime() < before.getTime(), "end not at the new present at tick " + t);
            // The trend stays as long as it was: nothing restarts from an empty chart.
            check(span() >= spanBefore - 5, "a window of " + span() + " s at tick " + t);
            if (shown.length > 0) {
                ++redrawn;
                check(shown.length >= 60, "only " + shown.length + " points at tick " + t);
            }
        }
        check(redrawn >= 320 / 5, "redrawn " + redrawn + " times");
    )JS"),
                           QStringLiteral("stepback"));
    EXPECT_EQ(status, kNoError);
    const HistBuffer& ring = control->History();
    bool valid = false;
    EXPECT_EQ(ring.GetTimestamp(0, valid), Clock::Now());
    for (int index = 1; index < ring.NumSamples(); ++index)
        EXPECT_LT(ring.GetTimestamp(index, valid), ring.GetTimestamp(index - 1, valid)) << index;
}

// Row 12: a chart call that would allocate far beyond its trace fails as a script error naming it.
TEST_F(ScriptDoors, AChartPointPutBeyondReachFailsAsAScriptError)
{
    const char* calls[] = {"[20000000, 1]", "[20000000, 0]", "[4294967297, 1]", "['abc', 1]", "[1.5, 1]"};
    const FlpGrf& chart = control->Chart();
    for (const char* indexes : calls) {
        SCOPED_TRACE(indexes);
        const int before = chart.Model().Points().Count(1);
        EXPECT_EQ(Run(QStringLiteral("host.child('flpGrf').PutIndexed(261, %1, 5);").arg(QString::fromLatin1(indexes)),
                      QStringLiteral("PutIndexed: ")),
                  kNamedError);
        EXPECT_EQ(chart.Model().Points().Count(1), before);
    }
    EXPECT_EQ(Run(QStringLiteral("host.child('flpGrf').PutIndexed(261, [1, 1], 5);"), QStringLiteral("PutIndexed")),
              kNoError);
    EXPECT_EQ(chart.Model().Points().Value(1, 1), 5.0);
}

// host.exportCsv writes the control's shown range as CSV, and a file it cannot write is a script error
// naming the call and the file.
TEST_F(ScriptDoors, ExportCsvWritesTheShownRangeOrThrowsNamingTheFile)
{
    DefineFourTags();
    const QString good = dir.filePath(QStringLiteral("range.csv"));
    EXPECT_EQ(Run(QStringLiteral("ctrl.PutValues([1, 2, 3, 4]); host.tick(); host.exportCsv('%1');").arg(good),
                  QStringLiteral("exportCsv")),
              kNoError);
    QFile written(good);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(written.readAll()), control->ShownRangeCsv());
    EXPECT_TRUE(control->ShownRangeCsv().startsWith(
        QStringLiteral("Time,FIC101.PV [eu 1],LIC102.PV [eu 2],TIC103.SP [eu 3],PIC104.OP [eu 4]\r\n")));
    EXPECT_EQ(Run(QStringLiteral("host.exportCsv('%1');").arg(dir.filePath(QStringLiteral("missing/range.csv"))),
                  QStringLiteral("exportCsv")),
              kNamedError);
}

// host.key presses a key on the chart as the keyboard does: the arrows place and move the cursor, Escape
// takes it away; a name that is no key is a script error naming the call.
TEST_F(ScriptDoors, KeysReachTheChartAsTheKeyboardDoes)
{
    DefineFourTags();
    EXPECT_EQ(Run(QStringLiteral("ctrl.HistoryWindow = '30m'; for (var i = 0; i < 20; ++i) { ctrl.PutValues([1, 2, 3, 4]); host.tick(); }"
                                 "host.key('Left'); host.key('Left');"),
                  QStringLiteral("key")),
              kNoError);
    EXPECT_TRUE(control->Cursor().CursorShown());
    EXPECT_EQ(Run(QStringLiteral("host.key('Esc');"), QStringLiteral("key")), kNoError);
    EXPECT_FALSE(control->Cursor().CursorShown());
    EXPECT_EQ(Run(QStringLiteral("host.key('NoSuchKey');"), QStringLiteral("key")), kNamedError);
}
