/*
 * A fixture builds a shown GraphOCX with a pinned clock and reset sample tables. For each test it
 * writes the JS prelude, the test's body and a closing host.exit(0) to one file, then runs that
 * file through ScriptRunner against the control. The prelude's Historian object stands in for the
 * component registered under a ProgID: its setters and methods record each call in order and throw
 * wherever `fail` says. The tests check the logon and fetch sequences, how answers land in the
 * history buffer, how thrown failures appear in PhdConnectionStatus, and that bad registrations
 * are refused.
 */
#include "ScriptRunner.h"

#include "common/Clock.h"
#include "control/GraphOCX.h"
#include "history/HistBuffer.h"
#include "sources/SampleTables.h"

#include <QFile>
#include <QGuiApplication>
#include <QJSEngine>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace quorvel;

namespace {

// A historian written in script, as a site would stand one in for a test: it records every call and fails
// where told. `answers` maps a tag to {values, timestamps, confidences} or to anything else.
constexpr const char* kPrelude = R"JS(
function check(ok, what) { if (!ok) throw new Error(what); }
function eq(got, want, what) {
    if (JSON.stringify(got) !== JSON.stringify(want))
        throw new Error(what + ": got " + JSON.stringify(got) + ", want " + JSON.stringify(want));
}
function Historian(fail, answers) {
    var self = this, tags = [];
    this.calls = [];
    function note(name, value) {
        self.calls.push(value === undefined ? name : name + "=" + value);
        if (fail[name]) throw fail[name];
    }
    ["HostName", "SampleFrequency", "MinimumConfidence", "SampleMethod", "StartTime", "EndTime"].forEach(
        function (m) { Object.defineProperty(self, m, { set: function (v) { note(m, v); } }); });
    this.Login = function (user, password) { note("Login", user + "," + password); };
    this.Fetch = function () { note("Fetch"); };
    this.Tags = {
        removeAll: function () { note("removeAll"); tags = []; },
        Add: function (t) { note("Add", t); tags.push(t); },
        get Count() { note("Count"); return tags.length; },
        Item: function (t) {
            return { UnpackResults: function (v, ts, c) { note("UnpackResults", t); return answers[t]; } };
        }
    };
}
)JS";

// Each test gets a fresh engine and a fresh 1280×720 control, so no control state carries from one
// test to the next.
class HistorianScript : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pinned clock makes the control's NOW agree with the scripts' dates. FromParts counts
        // months from 1, so month 12 here is month 11 in the scripts' JS Date calls, which count
        // from 0.
        Clock::Pin(Date::FromParts(2026, 12, 5, 10, 0, 0));
        // SampleTables is process-wide, so it is reset both before and after each test.
        SampleTables::Reset();
        // The engine outlives the control, which may hold a component the script serves.
        engine = std::make_unique<QJSEngine>();
        control = std::make_unique<GraphOCX>();
        // The control starts from its default properties, and the logon calls expected in the
        // first test (host, frequency, confidence, method, user) come from them.
        control->UserControl_InitProperties();
        control->resize(1280, 720);
        control->show();
    }
    void TearDown() override
    {
        control.reset();
        engine.reset();
        SampleTables::Reset();
        Clock::Unpin();
    }

    // A body that throws never reaches the appended exit, and the tests treat any status other
    // than 0 as a failed check. The one file name is reused and truncated on each call.
    int Run(const QString& body)
    {
        const QString path = dir.filePath(QStringLiteral("historian.js"));
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(QByteArray(kPrelude) + body.toUtf8() + "\nhost.exit(0);\n");
        file.close();
        // The control keeps whatever the script did to it, so the C++ assertions after Run read
        // that same state.
        return ScriptRunner::Run(*engine, *control, path);
    }

    QTemporaryDir dir;
    std::unique_ptr<QJSEngine> engine;
    std::unique_ptr<GraphOCX> control;
};

TEST_F(HistorianScript, AScriptObjectServesTheHistorianInTheControlsOrder)
{
    // connectTimer sets the host, frequency, confidence and method, then logs in. DefineTags
    // clears the historian's tags and adds each distinct tag once: tag 3 repeats FIC101.PV, so
    // after Count there are exactly two UnpackResults. The default 30-minute window gives
    // StartTime NOW-30M. Switching DataSource to 1 and redefining makes no historian calls at all.
    const int status = Run(QStringLiteral(R"JS(
        var t0 = new Date(2026, 11, 5, 9, 59, 30), t1 = new Date(2026, 11, 5, 10, 0, 0);
        var h = new Historian({}, { "FIC101.PV": { values: [1.5, 2.5], timestamps: [t0, t1], confidences: [100, 100] },
                                    "LIC205.PV": "not an answer" });
        host.registerComponent("VisualPHD.Data", h);
        host.connectTimer();
        eq(ctrl.PhdConnectionStatus, "Connected to phdsrv01", "status");
        eq(h.calls, ["HostName=phdsrv01", "SampleFrequency=15", "MinimumConfidence=0", "SampleMethod=SNAPSHOT",
                     "Login=SPO_NYXVVGVG,SPO_NYXVVGVG"], "logon");
        h.calls = [];
        ctrl.NumTags = 4;
        ctrl.SetTagParameter(1, "FIC101.PV");
        ctrl.SetTagParameter(2, "LIC205.PV");
        ctrl.SetTagParameter(3, "FIC101.PV");
        ctrl.DefineTags();
        eq(h.calls.slice(0, 3), ["removeAll", "Add=FIC101.PV", "Add=LIC205.PV"], "registration");
        eq(h.calls.slice(h.calls.indexOf("Count")),
           ["Count", "StartTime=NOW-30M", "EndTime=NOW", "Fetch", "UnpackResults=FIC101.PV",
            "UnpackResults=LIC205.PV"], "fetch");

        // The web source never reaches the historian.
        h.calls = [];
        ctrl.DataSource = 1;
        ctrl.DefineTags();
        eq(h.calls, [], "web");
    )JS"));
    // ASSERT rather than EXPECT: if a check threw, the sample reads below would only add noise.
    ASSERT_EQ(status, 0);
    // An answer that is not three arrays is no samples; JS dates are read as dates.
    EXPECT_EQ(control->SampleCount(0), 2);
    // LIC205.PV was answered with a string instead of three arrays, so it holds no samples.
    EXPECT_EQ(control->SampleCount(1), 0);
    bool valid = false;
    // SampleCount counts tags from 0, while GetVal takes the tag from 1 and the sample from 0,
    // newest first. Tag 1's newest value is therefore 2.5, and timestamp index 1 is the older
    // sample, t0, read from a JS Date.
    EXPECT_EQ(control->History().GetVal(1, 0, valid), 2.5f);
    EXPECT_EQ(control->History().GetTimestamp(1, valid).Value(), Date::FromParts(2026, 12, 5, 9, 59, 30).Value());
    // Tag 2 has no samples, so its sample 0 reads NaN.
    EXPECT_TRUE(std::isnan(control->History().GetVal(2, 0, valid)));
}

// Whatever the script throws at a call, an Error, a text or an object with a number and a description,
// reaches the status line with the procedure's prefix; nothing escapes to the script.
TEST_F(HistorianScript, AFailureThrownAtAnyCallIsShownWithItsPrefix)
{
    // Each case clears `fail`, makes one call throw and reconnects. Create and Login fail inside
    // connectTimer, under the "PHD Connect Timer:" prefix. Count, Fetch and UnpackResults fail
    // only during the fetch that DefineTags starts, under "FetchFromPHD:". An Error shows its
    // message, a string shows as is, and an object shows its description; Login's number 5 does
    // not appear in the expected text.
    const int status = Run(QStringLiteral(R"JS(
        var cases = [
            ["create", "PHD Connect Timer: no licence"],
            ["Login", "PHD Connect Timer: Logon refused"],
            ["Count", "FetchFromPHD: count lost"],
            ["Fetch", "FetchFromPHD: server gone"],
            ["UnpackResults", "FetchFromPHD: bad unpack"],
        ];
        var thrown = {
            create: new Error("no licence"),
            Login: { number: 5, description: "Logon refused" },
            Count: "count lost",
            Fetch: new Error("server gone"),
            UnpackResults: { description: "bad unpack" },
        };
        var fail = {};
        var h = new Historian(fail, {});
        host.registerComponent("VisualPHD.Data", function () { if (fail.create) throw fail.create; return h; });
        ctrl.SetTagParameter(1, "FIC101.PV");
        cases.forEach(function (c) {
            for (var k in fail) delete fail[k];
            fail[c[0]] = thrown[c[0]];
            host.connectTimer();
            if (c[0] !== "create" && c[0] !== "Login")
                ctrl.DefineTags();
            eq(ctrl.PhdConnectionStatus, c[1], c[0]);
        });
    )JS"));
    EXPECT_EQ(status, 0);
    // No failure path leaves an override cursor set on the application.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(HistorianScript, RegisteringSomethingThatIsNotAComponentIsAScriptError)
{
    // An empty ProgID and a plain number both throw at registration. A factory that returns
    // undefined is accepted at registration, and its failure shows only when connectTimer tries to
    // create the component.
    const int status = Run(QStringLiteral(R"JS(
        var refused = false;
        try { host.registerComponent("", {}); } catch (e) { refused = true; }
        check(refused, "an empty ProgID is refused");
        refused = false;
        try { host.registerComponent("X.Y", 42); } catch (e) { refused = true; }
        check(refused, "a number is refused");
        // A factory that gives nothing is a failure to create, named as such.
        host.registerComponent("VisualPHD.Data", function () { return undefined; });
        host.connectTimer();
        check(ctrl.PhdConnectionStatus.indexOf("PHD Connect Timer: Cannot create component: VisualPHD.Data") === 0,
              ctrl.PhdConnectionStatus);
    )JS"));
    EXPECT_EQ(status, 0);
}

} // namespace
