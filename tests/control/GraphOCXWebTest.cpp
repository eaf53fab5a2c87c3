#include "ChartMouse.h"
#include "ControlFixture.h"
#include "LoopbackServer.h"

#include "chart/ChartCall.h"
#include "common/ChartDispid.h"
#include "common/Colour.h"
#include "history/HistBuffer.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>
#include <optional>

using namespace quorvel;
using quorvel::test::LoopbackServer;

namespace {

constexpr int kStatusRed = 0x0000FF;

const std::string kAnswer = "<?xml version=\"1.0\"?>\n<WebHistory><Tags NumTags=\"2\"/><History NumRecords=\"3\">\n"
                            "<Rec V1=\"41.5\" V2=\"7\">2026-12-05 09:59:30</Rec>\n"
                            "<Rec V1=\"42.5\" V2=\"8\">2026-12-05 09:59:45</Rec>\n"
                            "<Rec V1=\"43.5\" V2=\"9\">2026-12-05 10:00:00</Rec>\n"
                            "</History></WebHistory>\n";

// What the buffer holds, newest first: each sample's time and values.
struct BufferContents {
    std::vector<double> times;
    std::vector<std::vector<float>> values;
    bool operator==(const BufferContents&) const = default;
};

// A control on the web source of a loopback server whose answer each test chooses, at the pinned clock of
// ControlTest (2026-12-05 10:00:00), the 30-minute window chosen.
class WebSource : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        control->UserControl_InitProperties();
        control->show();
        control->SetDataSource(GraphOCX::DataSrcWeb);
        control->SetBaseURL(server.Url());
        control->SetNumTags(2);
        control->SetTagParameter(1, QStringLiteral("FIC101.PV"));
        control->SetTagParameter(2, QStringLiteral("LIC205.PV"));
    }

    void Serve(int status, std::string body)
    {
        const std::lock_guard lock(mutex);
        answerStatus = status;
        answerBody = std::move(body);
    }
    BufferContents Buffer() const
    {
        BufferContents contents;
        const HistBuffer& buffer = control->History();
        for (int i = 0; i < buffer.NumSamples(); ++i) {
            bool valid = false;
            contents.times.push_back(buffer.GetTimestamp(i, valid).Value());
            contents.values.push_back(buffer.GetHistoryValues(i, valid));
        }
        return contents;
    }
    int StatusTextColour() const
    {
        return static_cast<int>(Colour::FromQColor(
            control->Children().labelPHDConnectionStatus->palette().color(QPalette::WindowText)));
    }
    std::string Param(std::size_t request, const char* name)
    {
        const auto requests = server.Requests();
        if (request >= requests.size())
            return "(no request)";
        const auto found = requests[request].find(name);
        return found == requests[request].end() ? "(none)" : found->second;
    }

    std::mutex mutex;
    int answerStatus = 200;
    std::string answerBody = kAnswer;
    LoopbackServer server{[this](httplib::Server& s, LoopbackServer& self) {
        s.Get("/history", [this, &self](const httplib::Request& request, httplib::Response& response) {
            self.Record(request);
            const std::lock_guard lock(mutex);
            response.status = answerStatus;
            response.set_content(answerBody, "text/xml");
        });
    }};
};

// Defining the tags fetches the window at once and again as the window is applied; in Real Time no end is
// sent, the block is plotted and its newest row becomes the current values; a good fetch shows no status.
TEST_F(WebSource, DefiningTheTagsFetchesTheWindowFromTheServer)
{
    const QString statusBefore = control->StatusText();
    control->DefineTags();

    ASSERT_EQ(server.Requests().size(), 2u);
    for (std::size_t r = 0; r < 2; ++r) {
        EXPECT_EQ(Param(r, "NumTags"), "2");
        EXPECT_EQ(Param(r, "Tag1"), "FIC101.PV");
        EXPECT_EQ(Param(r, "Tag2"), "LIC205.PV");
        EXPECT_EQ(Param(r, "HistoryWindow"), "30");
        EXPECT_EQ(Param(r, "EndDateTime"), "(none)");
    }
    EXPECT_TRUE(control->RequestedURL().startsWith(server.Url() + QStringLiteral("?NumTags=2&Tag1=FIC101.PV")))
        << control->RequestedURL().toStdString();
    EXPECT_EQ(control->StatusText(), statusBefore);
    EXPECT_EQ(control->MaxSampleCount(), 3);

    const BufferContents contents = Buffer();
    ASSERT_EQ(contents.times.size(), 3u);
    EXPECT_EQ(contents.times.front(), Date::FromParts(2026, 12, 5, 10, 0, 0).Value());
    EXPECT_EQ(contents.values.back(), (std::vector<float>{41.5f, 7.0f}));
    EXPECT_EQ(control->CurrentValues()[0], 43.5f);
    EXPECT_EQ(control->CurrentValues()[1], 9.0f);
}

// Stepping back leaves Real Time: the request then names its end.
TEST_F(WebSource, HistoryAsksUpToTheHistoryEnd)
{
    control->DefineTags();
    control->cmdLeft_Click();
    ASSERT_FALSE(control->IsRealTime());
    const auto requests = server.Requests();
    ASSERT_GE(requests.size(), 3u);
    // A small step back from the present, 10:00:00.
    EXPECT_EQ(Param(requests.size() - 1, "EndDateTime"), "05_Dec_2026_09:55:00");
    EXPECT_TRUE(control->RequestedURL().contains(QStringLiteral("&EndDateTime=")));
}

// A failed fetch after a good one: red status with the prefix and the reason, the buffer and the chart
// untouched, nothing thrown; the next good fetch shows the new block.
TEST_F(WebSource, AFailedFetchLeavesTheBufferAndTheChartAsTheyWere)
{
    control->DefineTags();
    control->cmdLeft_Click();
    const BufferContents before = Buffer();
    ASSERT_EQ(before.times.size(), 3u);

    const std::pair<int, std::string> failures[] = {
        {500, "oops"},
        {200, kAnswer.substr(0, kAnswer.size() - 40)},
        {200, "<html><body>Maintenance</body></html>"},
        {200, "<W><Tags NumTags=\"1\"/><History NumRecords=\"2147483647\"><Rec V=\"1\"/><Rec V=\"2\"/><Rec V=\"3\"/>"
              "</History></W>"},
    };
    for (const auto& [status, body] : failures) {
        Serve(status, body);
        control->Chart().TakeCalls();
        control->cmdLeft_Click();
        EXPECT_TRUE(control->StatusText().startsWith(QStringLiteral("FetchFromWeb: "))) << control->StatusText().toStdString();
        EXPECT_EQ(StatusTextColour(), kStatusRed);
        EXPECT_EQ(Buffer(), before) << body;
        // Only the step's removal of the cursor reached the chart: it keeps the block it shows.
        for (const ChartCall& call : control->Chart().TakeCalls())
            EXPECT_TRUE(call.dispid == ChartDispid::kOverlayShown || call.dispid == ChartDispid::kSelectShape ||
                        call.dispid == ChartDispid::kRedraw)
                << body << ": " << call.kind.toStdString() << " " << call.dispid;
    }

    Serve(200, kAnswer);
    control->cmdLeft_Click();
    EXPECT_EQ(Buffer().times.size(), 3u);
    EXPECT_FALSE(control->Chart().TakeCalls().empty());
}

TEST_F(WebSource, WithoutABaseAddressTheUrlIsInvalid)
{
    control->SetBaseURL(QString());
    control->DefineTags();
    EXPECT_EQ(control->StatusText(), QStringLiteral("Invalid URL"));
    EXPECT_EQ(StatusTextColour(), kStatusRed);
    EXPECT_TRUE(server.Requests().empty());
}

// No server at all: the control reports the failure and keeps going.
TEST_F(WebSource, AServerThatIsNotThereIsReportedNotThrown)
{
    control->SetBaseURL(quorvel::test::LoopbackSocket(quorvel::test::LoopbackSocket::Kind::Refusing).Url());
    EXPECT_NO_THROW(control->DefineTags());
    EXPECT_TRUE(control->StatusText().startsWith(QStringLiteral("FetchFromWeb: Failed to connect to 127.0.0.1")))
        << control->StatusText().toStdString();
    EXPECT_EQ(control->History().NumSamples(), 0);
}

} // namespace

// A zoom into finer data than the 8-hour window holds asks the server for the box at the zoom's spacing,
// always naming its end; a failed zoom fetch says so with the zoom's prefix, keeps the data, and the next
// zoom asks again because the buffer is still as coarse as before.
TEST_F(WebSource, AZoomIntoFinerDataAsksTheServerForTheBox)
{
    control->DefineTags();
    control->SetHistoryWindow(QStringLiteral("8h"));
    ChartMouse mouse(control->Chart());
    const Date end = Date::FromDateTime(control->EndTime()).AddSeconds(-3600);
    const auto zoom = [&] {
        mouse.Drag(mouse.XOf(end.AddSeconds(-600)), mouse.Top() + 600, mouse.XOf(end), mouse.Bottom() - 600);
    };

    std::size_t asked = server.Requests().size();
    zoom();
    ASSERT_TRUE(control->IsZoomed());
    ASSERT_EQ(server.Requests().size(), asked + 1);
    // The window asked for is the one the zoom then shows: the rule's window for the box, ending at its end.
    EXPECT_EQ(Param(asked, "HistoryWindow"), std::to_string(control->StartTime().secsTo(control->EndTime()) / 60));
    EXPECT_EQ(Param(asked, "SampleIntervalSec"), "15");
    EXPECT_NE(Param(asked, "EndDateTime"), "(none)");
    EXPECT_EQ(Buffer().times.size(), 3u);
    EXPECT_NE(StatusTextColour(), kStatusRed) << control->StatusText().toStdString();

    // Back out, and the window is fetched at its own spacing; then a zoom whose fetch fails.
    control->cmdZoomOut_Click();
    ASSERT_FALSE(control->IsZoomed());
    EXPECT_EQ(Param(server.Requests().size() - 1, "SampleIntervalSec"), "120");
    const BufferContents before = Buffer();
    Serve(500, "down");
    asked = server.Requests().size();
    zoom();
    EXPECT_TRUE(control->StatusText().startsWith(QStringLiteral("FetchZoomDataFromWeb: ")))
        << control->StatusText().toStdString();
    EXPECT_EQ(Buffer(), before);
    EXPECT_FALSE(control->Busy());

    control->cmdZoomOut_Click();
    Serve(200, kAnswer);
    asked = server.Requests().size();
    zoom();
    ASSERT_EQ(server.Requests().size(), asked + 1);
    EXPECT_EQ(Param(asked, "SampleIntervalSec"), "15");
}
