/*
 * Tests a web history fetch against a local HTTP server, using a target that logs every call the
 * fetch makes so each test can compare the exact sequence of steps. The fixture pins the clock,
 * names two tags (one needing URL escaping) and serves a fixed three-record answer at /history,
 * with /moved redirecting there. The success tests check the URL built, the parameters the server
 * actually decoded, and the order of target calls for history, real-time, zoom and dispatcher
 * fetches. The failure suite shares one fault server and two sockets across all its cases and runs
 * each case through both the window fetch and the zoom fetch.
 */
#include "sources/WebFetch.h"

#include "LoopbackServer.h"
#include "common/Clock.h"
#include "sources/FetchDispatcher.h"
#include "sources/HistoryTarget.h"
#include "sources/PhdConnection.h"
#include "sources/ComponentRegistry.h"
#include "tags/TagDef.h"
#include "tags/TagTable.h"

#include <QObject>
#include <gtest/gtest.h>

using namespace quorvel;
using quorvel::test::LoopbackServer;
using quorvel::test::LoopbackSocket;
using namespace std::chrono_literals;

namespace {

// Records what a fetch does to its target, in order, with each row's values and time.
class RecordingTarget : public HistoryTarget {
public:
    // Every override appends exactly one line here, so a whole fetch can be checked with a single
    // QStringList comparison.
    QStringList steps;

    void StartHistory(qint64 count) override { steps.append(QStringLiteral("start %1").arg(count)); }
    // Values are joined with commas and the time is formatted as hh:nn:ss, e.g. the first record
    // gives "row 1.5,10 09:59:30".
    void AppendRow(std::span<const float> values, Date time) override
    {
        QStringList v;
        for (const float value : values)
            v.append(QString::number(value));
        steps.append(QStringLiteral("row ") + v.join(u',') + u' ' + time.Format(u"hh:nn:ss"));
    }
    // Only the last value is logged, or -1 when the span is empty; in the real-time test the
    // newest row's second value 30 gives "current 30".
    void TakeCurrentValues(std::span<const float> values) override
    {
        steps.append(QStringLiteral("current %1").arg(values.empty() ? -1.0f : values.back()));
    }
    void ShowHistory() override { steps.append(QStringLiteral("history")); }
    void ShowZoomHistory(Date start, Date end) override
    {
        steps.append(QStringLiteral("zoom ") + start.Format(u"hh:nn:ss") + u'-' + end.Format(u"hh:nn:ss"));
    }
    void ShowValues() override { steps.append(QStringLiteral("values")); }
    void ShowStatus(bool normal, const QString& text) override
    {
        steps.append((normal ? QStringLiteral("status ") : QStringLiteral("error ")) + text);
    }
    void SetWaitCursor(bool waiting) override { steps.append(waiting ? QStringLiteral("wait") : QStringLiteral("unwait")); }
    void ShowSampleCount(qint64 count) override { steps.append(QStringLiteral("count %1").arg(count)); }
};

// Three records 15 s apart, the last at 10:00:00, the same moment the fixture pins the clock to
// and the request's historyEnd.
const std::string kThreeRecords =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<WebHistory>\n <Tags NumTags=\"2\"/>\n"
    " <History NumRecords=\"3\">\n"
    "  <Rec V1=\"1.5\" V2=\"10\">2026-12-05 09:59:30</Rec>\n"
    "  <Rec V1=\"2.5\" V2=\"20\">2026-12-05 09:59:45</Rec>\n"
    "  <Rec V1=\"3.5\" V2=\"30\">2026-12-05 10:00:00</Rec>\n"
    " </History>\n</WebHistory>\n";

constexpr const char* kXml = "text/xml";

// Short limits, so that the slow servers fail within a second or so.
HttpLimits TestLimits()
{
    HttpLimits limits;
    limits.connectTimeout = 500ms;
    limits.totalTimeout = 5s;
    // One byte per 100 ms from /drip is about 10 bytes per second, below this 1000-byte floor held
    // for one second, so that case ends as "Operation too slow".
    limits.lowSpeedBytesPerSecond = 1000;
    limits.lowSpeedTime = 1s;
    // 64 × 1024 = 65536, the size quoted by the EndlessBody failure.
    limits.maxAnswerBytes = 64 * 1024;
    return limits;
}

class WebFetchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Pinned so that anything derived from the current time is fixed; TearDown unpins it so
        // later tests see the real clock.
        Clock::Pin(Date::FromParts(2026, 12, 5, 10, 0, 0));
        tags.CreateTags(22);
        tags.SetNumTags(2);
        tags.SetTagParameter(0, QStringLiteral("FIC101.PV"));
        // A name with "&" and a blank must still reach the server as one value.
        tags.SetTagParameter(1, QStringLiteral("A&B C.PV"));
    }
    void TearDown() override { Clock::Unpin(); }

    // A request ending at the pinned time, asking for two tags at 15 s, addressed to the server's
    // default URL, which the /history handler answers.
    FetchRequest Request(bool realTime) const
    {
        FetchRequest request;
        request.realTime = realTime;
        request.historyEnd = Date::FromParts(2026, 12, 5, 10, 0, 0);
        request.numTags = 2;
        request.sampleIntervalSec = 15;
        request.baseUrl = server.Url();
        return request;
    }

    // Declared before tags, since members are built in declaration order and tags takes this
    // object's address as its owner.
    QObject owner;
    TagTable tags{&owner};
    RecordingTarget target;
    // The /history handler records each request so tests can read the parameters as the server
    // parsed them.
    LoopbackServer server{[](httplib::Server& s, LoopbackServer& self) {
        s.Get("/history", [&self](const httplib::Request& request, httplib::Response& response) {
            self.Record(request);
            response.set_content(kThreeRecords, kXml);
        });
        s.Get("/moved", [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/history"); });
    }};
};

TEST_F(WebFetchTest, AWindowInHistoryAsksUpToItsEndAndAppendsEveryRecord)
{
    WebFetch fetch(TestLimits());
    EXPECT_EQ(fetch.FetchFromWeb(30, Request(false), tags, target), WebFetch::Outcome::Fetched);
    EXPECT_EQ(target.steps, (QStringList{"start 3", "row 1.5,10 09:59:30", "row 2.5,20 09:59:45",
                                         "row 3.5,30 10:00:00", "history", "values"}));
    // HistoryWindow is the 30 minutes asked for, and EndDateTime is historyEnd written as
    // day_month-name_year_time.
    EXPECT_EQ(fetch.RequestedURL(), server.Url() + QStringLiteral("?NumTags=2&Tag1=FIC101.PV&Tag2=A%26B%20C.PV"
                                                                  "&HistoryWindow=30&SampleIntervalSec=15"
                                                                  "&EndDateTime=05_Dec_2026_10:00:00"));
    // Three is both the announced count and the number of records received.
    EXPECT_EQ(fetch.MaxSampleCount(), 3);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& params = requests.front();
    EXPECT_EQ(params.find("Tag1")->second, "FIC101.PV");
    EXPECT_EQ(params.find("Tag2")->second, "A&B C.PV");
    EXPECT_EQ(params.find("EndDateTime")->second, "05_Dec_2026_10:00:00");
    // Six parameters: NumTags, two tags, HistoryWindow, SampleIntervalSec and EndDateTime, so
    // nothing else is sent.
    EXPECT_EQ(params.size(), 6u);
}

TEST_F(WebFetchTest, RealTimeSendsNoEndAndCarriesTheNewestRowOn)
{
    WebFetch fetch(TestLimits());
    EXPECT_EQ(fetch.FetchFromWeb(60, Request(true), tags, target), WebFetch::Outcome::Fetched);
    // mid(4) skips "start 3" and the three rows; a real-time fetch then passes the newest row on
    // as current values before showing history.
    EXPECT_EQ(target.steps.mid(4), (QStringList{"current 30", "history", "values"}));
    EXPECT_FALSE(fetch.RequestedURL().contains(QStringLiteral("EndDateTime")));
    EXPECT_EQ(server.Requests().front().count("EndDateTime"), 0u);
}

// A zoom always sends its end and the whole minutes of its range, prepares the zoomed axis and shows the
// values; nothing becomes the current values.
TEST_F(WebFetchTest, AZoomAsksForItsRangeInEveryMode)
{
    WebFetch fetch(TestLimits());
    const Date start = Date::FromParts(2026, 12, 5, 9, 49, 30);
    const Date end = Date::FromParts(2026, 12, 5, 10, 0, 0);
    // Request(true) is real-time, yet the zoom still sends its end; 09:49:30 to 10:00:00 is 630 s,
    // sent as HistoryWindow=10 whole minutes.
    EXPECT_EQ(fetch.FetchZoomDataFromWeb(start, end, Request(true), tags, target), WebFetch::Outcome::Fetched);
    EXPECT_EQ(target.steps.mid(4), (QStringList{"zoom 09:49:30-10:00:00", "values"}));
    EXPECT_TRUE(fetch.RequestedURL().endsWith(
        QStringLiteral("&HistoryWindow=10&SampleIntervalSec=15&EndDateTime=05_Dec_2026_10:00:00")))
        << fetch.RequestedURL().toStdString();
}

TEST_F(WebFetchTest, ARedirectWithinHttpIsFollowed)
{
    WebFetch fetch(TestLimits());
    FetchRequest request = Request(false);
    request.baseUrl = server.Url("/moved");
    EXPECT_EQ(fetch.FetchFromWeb(30, request, tags, target), WebFetch::Outcome::Fetched);
    // The redirect reaches /history, so the target starts with the three announced records.
    EXPECT_EQ(target.steps.front(), QStringLiteral("start 3"));
}

TEST_F(WebFetchTest, NoBaseAddressIsAnInvalidUrl)
{
    WebFetch fetch(TestLimits());
    FetchRequest request = Request(false);
    request.baseUrl.clear();
    EXPECT_EQ(fetch.FetchFromWeb(30, request, tags, target), WebFetch::Outcome::Failed);
    // The error is the only step, and the server records no request.
    EXPECT_EQ(target.steps, QStringList{QStringLiteral("error Invalid URL")});
    EXPECT_TRUE(server.Requests().empty());
}

// The web window of the dispatcher asks for the interval of the buffer, which a zoom may have made finer
// than the configured one; a zoom goes to the web source's zoom fetch.
TEST_F(WebFetchTest, TheDispatcherAsksForTheIntervalOfTheBuffer)
{
    PhdConnection connection(ComponentRegistry::Instance());
    FetchDispatcher dispatcher(connection, TestLimits());
    // Set to 5 while the request carries 15; the URL shows that 5 is what gets sent.
    dispatcher.SetCurrentSampleIntervalSec(5);
    EXPECT_EQ(dispatcher.FetchFromWeb(30, Request(false), tags, target), WebFetch::Outcome::Fetched);
    EXPECT_TRUE(dispatcher.Web().RequestedURL().contains(QStringLiteral("&SampleIntervalSec=5&")));

    // A two-minute zoom, 09:58 to 10:00, at 2 s, sent as HistoryWindow=2 and SampleIntervalSec=2.
    const FetchDispatcher::Zoom zoom{Date::FromParts(2026, 12, 5, 9, 58, 0), Date::FromParts(2026, 12, 5, 10, 0, 0),
                                     2, QStringLiteral("AVERAGE")};
    dispatcher.SetCurrentSampleIntervalSec(zoom.sampleIntervalSec);
    // Cleared so that mid(4) below skips only this zoom's start and rows.
    target.steps.clear();
    EXPECT_EQ(dispatcher.FetchZoom(FetchDispatcher::Source::Web, zoom, Request(false), tags, PhdFetch::Settings{},
                                   target),
              WebFetch::Outcome::Fetched);
    EXPECT_TRUE(dispatcher.Web().RequestedURL().endsWith(
        QStringLiteral("&HistoryWindow=2&SampleIntervalSec=2&EndDateTime=05_Dec_2026_10:00:00")));
    EXPECT_EQ(target.steps.mid(4), (QStringList{"zoom 09:58:00-10:00:00", "values"}));

    // A window chosen again asks for the configured interval once more.
    const FetchDispatcher::Window window{30, 15, QStringLiteral("SNAPSHOT")};
    EXPECT_EQ(dispatcher.FetchHistory(FetchDispatcher::Source::Web, window, Request(false), tags, PhdFetch::Settings{},
                                      target),
              WebFetch::Outcome::Fetched);
    // The window's own 15 s is sent although the dispatcher's current interval was last set to 2.
    EXPECT_TRUE(dispatcher.Web().RequestedURL().contains(QStringLiteral("&SampleIntervalSec=15&")));
}

// ------------------------------------------------------------------ failures

std::string Prefix() { return "<WebHistory><Tags NumTags=\"1\"/><History NumRecords=\"5\">"; }

// Each path serves one kind of broken answer; the helper captures body and status by value because
// the handlers run long after this function returns.
void ServeFaults(httplib::Server& s, LoopbackServer& self)
{
    auto answer = [&s](const char* path, std::string body, int status = 200) {
        s.Get(path, [body, status](const httplib::Request&, httplib::Response& response) {
            response.status = status;
            response.set_content(body, kXml);
        });
    };
    answer("/404", "<html><body>Not here</body></html>", 404);
    // Status 500 with no body at all.
    s.Get("/500", [](const httplib::Request&, httplib::Response& response) { response.status = 500; });
    // Half of the valid answer, cut off inside the document.
    answer("/truncated", kThreeRecords.substr(0, kThreeRecords.size() / 2));
    answer("/html", "<!DOCTYPE html><html><body><h1>Service unavailable</h1></body></html>");
    answer("/nan", Prefix() + "<Rec V=\"n/a\">2026-12-05 10:00:00</Rec></History></WebHistory>");
    // One record announced, two sent.
    answer("/more", "<W><Tags NumTags=\"1\"/><History NumRecords=\"1\"><Rec V=\"1\"/><Rec V=\"2\"/></History></W>");
    // A count far above the cap with only three records; it is refused on the count itself.
    answer("/huge", "<W><Tags NumTags=\"1\"/><History NumRecords=\"2147483647\"><Rec V=\"1\"/><Rec V=\"2\"/>"
                    "<Rec V=\"3\"/></History></W>");
    // Nested entities in a DTD; the fetch refuses it on the document type declaration.
    answer("/bomb", "<!DOCTYPE W [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                    "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>"
                    "<W><Tags NumTags=\"1\"/><History NumRecords=\"1\"><Rec V=\"1\">&d;</Rec></History></W>");
    // Four bytes under a gzip Content-Encoding, which the fetch reports as a compressed answer.
    s.Get("/gzip", [](const httplib::Request&, httplib::Response& response) {
        response.set_header("Content-Encoding", "gzip");
        response.set_content(std::string("\x1f\x8b\x08\x00", 4), kXml);
    });
    s.Get("/to-file", [](const httplib::Request&, httplib::Response& response) {
        // A redirect out of HTTP, which the client refuses as an unsupported protocol.
        response.set_redirect("file:///etc/hostname");
    });
    // A byte every 100 ms, until the client gives up or the test ends.
    s.Get("/drip", [&self](const httplib::Request&, httplib::Response& response) {
        // Streaming stops as soon as a write fails or self.Pause returns false.
        response.set_chunked_content_provider(kXml, [&self](std::size_t, httplib::DataSink& sink) {
            return sink.write(" ", 1) && self.Pause(100ms);
        });
    });
    // A valid beginning and then blanks without end, as fast as the client takes them.
    s.Get("/endless", [](const httplib::Request&, httplib::Response& response) {
        response.set_chunked_content_provider(kXml, [](std::size_t offset, httplib::DataSink& sink) {
            // The first chunk is a valid opening, then 16 KiB of blanks per chunk, so the
            // 65536-byte limit is passed after a few chunks.
            const std::string piece = offset == 0 ? Prefix() : std::string(16 * 1024, ' ');
            return sink.write(piece.data(), piece.size());
        });
    });
}

struct Failure {
    const char* name;
    const char* path; // on the fault server; "refused" and "silent" are sockets
    const char* says;
};

class FailedWebFetch : public ::testing::TestWithParam<Failure> {
protected:
    // Built once for the whole parameterised suite and deleted in TearDownTestSuite; the pointers
    // stay null outside that span.
    static void SetUpTestSuite()
    {
        faults = new LoopbackServer(ServeFaults);
        refusing = new LoopbackSocket(LoopbackSocket::Kind::Refusing);
        silent = new LoopbackSocket(LoopbackSocket::Kind::Silent);
    }
    static void TearDownTestSuite()
    {
        delete faults;
        delete refusing;
        delete silent;
    }

    static LoopbackServer* faults;
    static LoopbackSocket* refusing;
    static LoopbackSocket* silent;
};

LoopbackServer* FailedWebFetch::faults = nullptr;
LoopbackSocket* FailedWebFetch::refusing = nullptr;
LoopbackSocket* FailedWebFetch::silent = nullptr;

// Each failure is shown with the fetch's prefix and a reason, and nothing reaches the buffer or the
// display: the only step is the error status.
TEST_P(FailedWebFetch, ShowsWhyAndLeavesTheDisplayAlone)
{
    const Failure& f = GetParam();
    HttpLimits limits = TestLimits();
    const QString path = QString::fromLatin1(f.path);
    QString url = path == u"refused" ? refusing->Url() : path == u"silent" ? silent->Url() : faults->Url(f.path);
    // The silent socket never answers, so the total timeout is cut to 300 ms to reach "Operation
    // timed out after" quickly.
    if (path == u"silent")
        limits.totalTimeout = 300ms;

    QObject owner;
    TagTable tags(&owner);
    tags.CreateTags(22);
    tags.SetNumTags(1);
    tags.SetTagParameter(0, QStringLiteral("FIC101.PV"));
    FetchRequest request;
    request.realTime = true;
    request.baseUrl = url;
    // A fresh target and fetch on each pass, so the zoom pass sees none of the window pass's
    // steps.
    for (const bool zoom : {false, true}) {
        RecordingTarget target;
        WebFetch fetch(limits);
        const auto outcome = zoom ? fetch.FetchZoomDataFromWeb(Date::FromParts(2026, 12, 5, 9, 0, 0),
                                                               Date::FromParts(2026, 12, 5, 10, 0, 0), request, tags,
                                                               target)
                                  : fetch.FetchFromWeb(30, request, tags, target);
        EXPECT_EQ(outcome, WebFetch::Outcome::Failed) << f.name;
        // One step only: the fetch must report the error without starting history, appending rows
        // or toggling the wait cursor, since each of those would add a line.
        ASSERT_EQ(target.steps.size(), 1) << f.name << ": " << target.steps.join(u'|').toStdString();
        const QString prefix = zoom ? QStringLiteral("error FetchZoomDataFromWeb: ") : QStringLiteral("error FetchFromWeb: ");
        EXPECT_TRUE(target.steps.front().startsWith(prefix)) << target.steps.front().toStdString();
        EXPECT_TRUE(target.steps.front().contains(QString::fromUtf8(f.says)))
            << f.name << ": " << target.steps.front().toStdString();
        // The slow cases are the same on both fetches; once is enough to see them fail.
        if (path == u"silent" || path == u"/drip")
            break;
    }
}

// Each case's name becomes its test name through the lambda at the end.
INSTANTIATE_TEST_SUITE_P(
    Servers, FailedWebFetch,
    ::testing::Values(Failure{"ConnectionRefused", "refused", "Couldn't connect to server"},
                      Failure{"NotFound", "/404", "The web server answered 404 Not Found"},
                      Failure{"ServerError", "/500", "The web server answered 500 Internal Server Error"},
                      Failure{"NeverAnswers", "silent", "Operation timed out after"},
                      Failure{"DripsAByteAtATime", "/drip", "Operation too slow"},
                      Failure{"EndlessBody", "/endless", "The answer is larger than 65536 bytes"},
                      Failure{"TruncatedXml", "/truncated", "not well-formed XML"},
                      Failure{"HtmlErrorPage", "/html", "document type declaration"},
                      Failure{"NotANumber", "/nan", "\"n/a\" is not a number"},
                      Failure{"MoreRecordsThanAnnounced", "/more", "Record 2 is more than the 1 announced"},
                      Failure{"HugeRecordCount", "/huge", "NumRecords 2147483647 is more than the 1000000"},
                      Failure{"EntityBomb", "/bomb", "document type declaration"},
                      Failure{"CompressedAnswer", "/gzip", "compressed answer (gzip)"},
                      Failure{"RedirectToAFile", "/to-file", "Protocol \"file\" not supported"}),
    [](const ::testing::TestParamInfo<Failure>& param) { return std::string(param.param.name); });

} // namespace
