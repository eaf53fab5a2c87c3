/*
 * Tests the history server from request to answer. WebHistQuery reads the GET parameters (tag
 * count, tags, window minutes, sample interval and an optional end stamp) and gives a reason for
 * any refusal. WebHistAnswer turns a query into XML records on the sample grid, with values from
 * ProcessSignalModel, and the control's own parser reads them back. WebHistServer serves this over
 * HTTP and logs one line per request. The HTTP fixture pins the Clock, binds a free port and runs
 * Listen on its own thread, and the tests then send the control's WebFetch or a plain httplib
 * client to it.
 */
#include "WebHistAnswer.h"
#include "WebHistQuery.h"
#include "WebHistServer.h"

#include "common/Clock.h"
#include "sources/ContentHandlerImpl.h"
#include "sources/HistoryTarget.h"
#include "sources/ProcessSignalModel.h"
#include "sources/WebAnswerParser.h"
#include "sources/WebFetch.h"
#include "tags/TagTable.h"

#include <httplib.h>

#include <QObject>
#include <gtest/gtest.h>

#include <thread>

using namespace quorvel;

namespace {

using Params = std::multimap<std::string, std::string>;

// A multimap lets one parameter appear more than once, which the "given 2 times" case needs.
Params Query(std::initializer_list<std::pair<const std::string, std::string>> pairs) { return Params(pairs); }

Params Good()
{
    // "Other" is an unknown parameter that Parse must ignore. Tag2 holds "&" and a space to show
    // that values arrive unencoded.
    return Query({{"NumTags", "2"}, {"Tag1", "FIC101.PV"}, {"Tag2", "A&B C.SP"}, {"HistoryWindow", "30"},
                  {"SampleIntervalSec", "15"}, {"EndDateTime", "05_Dec_2026_10:00:00"}, {"Other", "x"}});
}

TEST(WebHistQuery, ReadsTheRequestForm)
{
    QString reason;
    // reason is an output, read here only to explain a failed parse.
    const auto query = WebHistQuery::Parse(Good(), reason);
    ASSERT_TRUE(query.has_value()) << reason.toStdString();
    EXPECT_EQ(query->tags, (QStringList{"FIC101.PV", "A&B C.SP"}));
    EXPECT_EQ(query->windowMinutes, 30);
    EXPECT_EQ(query->sampleIntervalSec, 15);
    EXPECT_EQ(query->end, Date::FromParts(2026, 12, 5, 10, 0, 0));

    Params realTime = Good();
    // Without EndDateTime the query is Real Time, and its end stays empty.
    realTime.erase("EndDateTime");
    EXPECT_FALSE(WebHistQuery::Parse(realTime, reason)->end.has_value());
}

TEST(WebHistQuery, RefusesMalformedRequestsWithTheReason)
{
    // with() erases every copy of the name before adding one, so the parameter is then present
    // exactly once.
    const auto with = [](const std::string& name, const std::string& value) {
        Params p = Good();
        p.erase(name);
        p.emplace(name, value);
        return p;
    };
    const auto without = [](const std::string& name) {
        Params p = Good();
        p.erase(name);
        return p;
    };
    Params twice = Good();
    // Tag1 now appears twice, which Parse refuses instead of picking one.
    twice.emplace("Tag1", "X.PV");
    // 20000 minutes a second apart are 1.2 million records.
    Params tooMany = with("HistoryWindow", "20000");
    tooMany.erase("SampleIntervalSec");
    tooMany.emplace("SampleIntervalSec", "1");
    const std::pair<Params, const char*> cases[] = {
        {without("NumTags"), "NumTags is missing"},
        {with("NumTags", "5"), "NumTags 5 is outside 1 to 4"},
        {with("NumTags", "two"), "NumTags \"two\" is not a whole number"},
        {without("Tag2"), "Tag2 is missing"},
        {twice, "Tag1 is given 2 times"},
        {with("Tag1", "FIC\x01.PV"), "Tag1 holds a control character"},
        {with("HistoryWindow", "-1"), "HistoryWindow -1 is outside"},
        {with("HistoryWindow", ""), "HistoryWindow \"\" is not a whole number"},
        {with("SampleIntervalSec", "0"), "SampleIntervalSec 0 is outside"},
        {with("EndDateTime", "2026-12-05 10:00:00"), "EndDateTime \"2026-12-05 10:00:00\" is not a time"},
        {with("EndDateTime", "31_Feb_2026_10:00:00"), "EndDateTime"},
        {tooMany, "more than 1000000"},
    };
    // The reason is matched with contains, so a case such as "EndDateTime" only needs that word to
    // appear.
    for (const auto& [params, says] : cases) {
        QString reason;
        EXPECT_FALSE(WebHistQuery::Parse(params, reason).has_value()) << says;
        EXPECT_TRUE(reason.contains(QString::fromUtf8(says))) << says << " / " << reason.toStdString();
    }
}

TEST(WebHistQuery, ReadsTheControlsStamp)
{
    EXPECT_EQ(WebHistQuery::ParseStamp(QStringLiteral("05_Dec_2026_10:00:00")), Date::FromParts(2026, 12, 5, 10, 0, 0));
    // The month name is read in any case, and 29 February 2024 is a leap day.
    EXPECT_EQ(WebHistQuery::ParseStamp(QStringLiteral("29_FEB_2024_23:59:59")), Date::FromParts(2024, 2, 29, 23, 59, 59));
    // The day needs two digits, the month a known name, the hour must be below 24, and the time
    // part is required.
    for (const char* text : {"5_Dec_2026_10:00:00", "05_Dex_2026_10:00:00", "05_Dec_2026_24:00:00", "05_Dec_2026"})
        EXPECT_FALSE(WebHistQuery::ParseStamp(QString::fromLatin1(text)).has_value()) << text;
}

// The answer is what the control's own handler reads: the records of the grid, the plant model's values.
TEST(WebHistAnswer, IsTheModelOnTheGridAsTheControlReadsIt)
{
    QString reason;
    const auto query = WebHistQuery::Parse(Good(), reason);
    const WebHistAnswer answer(*query, Date::FromParts(2030, 1, 1));
    // 30 minutes at 15 seconds is 120 steps, and both ends count, so there are 121 records.
    EXPECT_EQ(answer.NumRecords(), 121);
    const std::string xml = answer.Whole();
    ContentHandlerImpl handler;
    WebAnswerParser parser(handler);
    // Both Feed and Finish must succeed, and Error gives the parser's reason otherwise.
    ASSERT_TRUE(parser.Feed(xml) && parser.Finish()) << parser.Error().toStdString();
    ASSERT_EQ(handler.NumSamples(), 121);
    EXPECT_EQ(handler.TagCount(), 2);
    const ProcessSignalModel model;
    for (const qint64 i : {qint64{0}, qint64{60}, qint64{120}}) {
        // The grid starts at the end minus the window, 10:00 - 30 min = 9:30, and record i lies at
        // 9:30 + 15·i s, so record 120 is 10:00.
        const Date at = Date::FromParts(2026, 12, 5, 9, 30, 0).Add(u's', i * 15);
        EXPECT_EQ(handler.HistoryTimestamp(i).Format(kFormatStamp), at.Format(kFormatStamp));
        EXPECT_EQ(handler.HistoryData(i)[0], model.Value(QStringLiteral("FIC101"), QStringLiteral("PV"), at)) << i;
        EXPECT_EQ(handler.HistoryData(i)[1], model.Value(QStringLiteral("A&B C"), QStringLiteral("SP"), at)) << i;
    }
}

// ------------------------------------------------------------------ over HTTP

class CountingTarget : public HistoryTarget {
public:
    // first keeps only the first row's values, while times gets every row's time.
    std::vector<float> first;
    std::vector<Date> times;
    QString status;

    void StartHistory(qint64) override {}
    void AppendRow(std::span<const float> values, Date time) override
    {
        if (times.empty())
            first.assign(values.begin(), values.end());
        times.push_back(time);
    }
    void TakeCurrentValues(std::span<const float>) override {}
    void ShowHistory() override {}
    void ShowZoomHistory(Date, Date) override {}
    void ShowValues() override {}
    void ShowStatus(bool, const QString& text) override { status = text; }
    void SetWaitCursor(bool) override {}
    void ShowSampleCount(qint64) override {}
};

class ServedHistory : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Pinning the clock fixes the present at 10:00, the end of a Real Time window.
        Clock::Pin(Date::FromParts(2026, 12, 5, 10, 0, 0));
        // Port 0 lets the system choose a free port, and Bind returns the one it got.
        port = server.Bind(WebHistServer::kDefaultHost, 0);
        ASSERT_GT(port, 0);
        thread = std::thread([this] { server.Listen(); });
        // The test waits until the server reports it is running, so no request is sent before it
        // listens.
        while (!server.IsRunning())
            std::this_thread::yield();
        tags.CreateTags(22);
    }
    void TearDown() override
    {
        // Stop makes Listen return so that join finishes. The clock is unpinned after the thread
        // is gone.
        server.Stop();
        thread.join();
        Clock::Unpin();
    }
    QString Url() const { return QStringLiteral("http://127.0.0.1:%1/history").arg(port); }
    QStringList Log()
    {
        const std::lock_guard lock(logMutex);
        return log;
    }

    // log is appended on the server's thread and read on the test thread, so both sides take
    // logMutex.
    std::mutex logMutex;
    QStringList log;
    // server is declared after logMutex and log, so its callback's targets are built before it and
    // destroyed after it.
    WebHistServer server{[this](const QString& line) {
        const std::lock_guard lock(logMutex);
        log.append(line);
    }};
    int port = 0;
    std::thread thread;
    QObject owner;
    TagTable tags{&owner};
};

// The control's web fetch against the server: a window in Real Time ends at the server's present, and the
// values are those the simulated historian gives for the same tag and time.
TEST_F(ServedHistory, TheControlsFetchGetsThePlantOfTheSimulator)
{
    tags.SetNumTags(1);
    tags.SetTagParameter(0, QStringLiteral("TIC310.PV"));
    FetchRequest request;
    request.numTags = 1;
    request.sampleIntervalSec = 60;
    request.baseUrl = Url();
    CountingTarget target;
    WebFetch fetch;
    // A 60-minute window at 60 seconds gives 61 rows, from 9:00 to the pinned 10:00.
    ASSERT_EQ(fetch.FetchFromWeb(60, request, tags, target), WebFetch::Outcome::Fetched) << target.status.toStdString();
    ASSERT_EQ(target.times.size(), 61u);
    EXPECT_EQ(target.times.back(), Date::FromParts(2026, 12, 5, 10, 0, 0));
    EXPECT_EQ(target.times.front(), Date::FromParts(2026, 12, 5, 9, 0, 0));

    const SimulatedHistory simulator;
    // The simulator is asked for the first row's time alone, on a one-point grid, and its value
    // must equal the first row exactly.
    const auto samples = simulator.Generate(QStringLiteral("TIC310"), QStringLiteral("PV"),
                                            SimulatedHistory::GridOf(target.times.front(), target.times.front(), 60), 60,
                                            SimulatedHistory::Method::Snapshot, 0);
    ASSERT_EQ(samples.values.size(), 1u);
    EXPECT_EQ(target.first, std::vector<float>{static_cast<float>(samples.values.front())});

    const QStringList lines = Log();
    // The fetch makes exactly one request, logged with its query and a count matching the 61 rows.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.front().contains(QStringLiteral("GET /history?NumTags=1&Tag1=TIC310.PV&HistoryWindow=60")));
    EXPECT_TRUE(lines.front().contains(QStringLiteral("-> 200, 61 records")));
}

// A long answer goes out in chunks and arrives whole.
TEST_F(ServedHistory, ALongAnswerArrivesWhole)
{
    tags.SetNumTags(4);
    for (int slot = 0; slot < 4; ++slot)
        tags.SetTagParameter(slot, QStringLiteral("FIC10%1.PV").arg(slot));
    FetchRequest request;
    request.realTime = false;
    request.historyEnd = Date::FromParts(2026, 12, 4, 12, 0, 0);
    request.numTags = 4;
    request.sampleIntervalSec = 2;
    request.baseUrl = Url();
    CountingTarget target;
    WebFetch fetch;
    // 6 hours at 2 seconds is 10,800 steps plus one, so 10,801 rows, ending at the given
    // historyEnd rather than the pinned clock.
    ASSERT_EQ(fetch.FetchFromWeb(6 * 60, request, tags, target), WebFetch::Outcome::Fetched) << target.status.toStdString();
    ASSERT_EQ(target.times.size(), 10'801u);
    EXPECT_EQ(target.times.back(), Date::FromParts(2026, 12, 4, 12, 0, 0));
    EXPECT_EQ(target.first.size(), 4u);
}

TEST_F(ServedHistory, AMalformedRequestGets400AndTheReason)
{
    httplib::Client client("127.0.0.1", port);
    // Tag1 is left out, so the server answers 400 with the reason and a newline as the body, and
    // logs the same reason after the status.
    const auto result = client.Get("/history?NumTags=1&HistoryWindow=30&SampleIntervalSec=15");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 400);
    EXPECT_EQ(result->body, "Tag1 is missing\n");
    const QStringList lines = Log();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.front().endsWith(QStringLiteral("-> 400 Tag1 is missing")));
}

} // namespace
