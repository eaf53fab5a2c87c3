/*
 * Checks PhdFetch::FetchZoomDataFromPHD against a scripted historian double and a target that logs
 * each call it receives. The fixture pins the clock and sets up one tag, FIC101.PV, in both the
 * tag table and the component. It also scripts a three-sample answer for that tag and clears the
 * script's call log, so only the zoom's own historian calls are compared. A success must issue
 * those calls in a fixed order and drive the target through count, start, rows, zoomed axis,
 * values and status. A failure must leave nothing but an error status.
 */
#include "sources/PhdFetch.h"

#include "TestHistorian.h"
#include "common/Clock.h"
#include "sources/HistoryTarget.h"
#include "tags/TagDef.h"
#include "tags/TagTable.h"

#include <QObject>
#include <gtest/gtest.h>

using namespace quorvel;

namespace {

// Records what a fetch does to its target, in order.
class RecordingTarget : public HistoryTarget {
public:
    // Target calls recorded as text in order, so the whole sequence can be compared against an
    // expected list.
    QStringList steps;
    // Rows are counted apart from steps, so per-row calls do not crowd the order check.
    int rows = 0;

    void StartHistory(qint64 count) override { steps.append(QStringLiteral("start %1").arg(count)); }
    void AppendRow(std::span<const float>, Date) override { ++rows; }
    void TakeCurrentValues(std::span<const float>) override { steps.append(QStringLiteral("current")); }
    void ShowHistory() override { steps.append(QStringLiteral("history")); }
    void ShowZoomHistory(Date start, Date end) override
    {
        // Both dates are formatted as hh:nn:ss, so the step names the zoom range in a readable
        // form.
        steps.append(QStringLiteral("zoom ") + start.Format(u"hh:nn:ss") + u'-' + end.Format(u"hh:nn:ss"));
    }
    void ShowValues() override { steps.append(QStringLiteral("values")); }
    void ShowStatus(bool normal, const QString& text) override
    {
        // The prefix separates a normal status from an error.
        steps.append((normal ? QStringLiteral("status ") : QStringLiteral("error ")) + text);
    }
    void SetWaitCursor(bool waiting) override { steps.append(waiting ? QStringLiteral("wait") : QStringLiteral("unwait")); }
    void ShowSampleCount(qint64 count) override { steps.append(QStringLiteral("count %1").arg(count)); }
};

class ZoomFetch : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Pinned present for the fixture; TearDown unpins it again.
        Clock::Pin(Date::FromParts(2026, 12, 5, 10, 0, 0));
        // Only one tag is in use, in slot 0, named to match the tag added to the component.
        tags.CreateTags(22);
        tags.SetNumTags(1);
        tags.SetTagParameter(0, QStringLiteral("FIC101.PV"));
        component.Tags().Add(QStringLiteral("FIC101.PV"));
        test::TagHistory answer;
        for (int k = 0; k < 3; ++k) {
            answer.values.append(k);
            // Three samples at 09:50:00, 09:50:10 and 09:50:20, with values 0, 1 and 2 and full
            // confidence.
            answer.timestamps.append(Date::FromParts(2026, 12, 5, 9, 50, k * 10).Value());
            answer.confidences.append(100);
        }
        script->history[QStringLiteral("FIC101.PV")] = answer;
        // Calls made while setting up are dropped, so the expected list starts with the zoom's
        // first call.
        script->calls.clear();
    }
    void TearDown() override { Clock::Unpin(); }

    QObject owner;
    TagTable tags{&owner};
    std::shared_ptr<test::HistorianScript> script = std::make_shared<test::HistorianScript>();
    test::RecordingHistorian component{script};
    RecordingTarget target;
    PhdFetch fetch;
    const Date start = Date::FromParts(2026, 12, 5, 9, 50, 0);
    const Date end = Date::FromParts(2026, 12, 5, 10, 0, 0);
};

// A zoom asks for its two dates in every mode, shows no wait pointer, and prepares the zoomed axis before
// the values; in History nothing becomes the current values.
TEST_F(ZoomFetch, AsksForTheDatesAndShowsTheZoomedRange)
{
    FetchRequest request;
    // History mode: the expected steps contain no "current", so no fetched values become the
    // current values.
    request.realTime = false;
    const auto outcome = fetch.FetchZoomDataFromPHD(&component, start, end, request, tags,
                                                    PhdFetch::Settings{100, QStringLiteral("h1")}, target);
    EXPECT_EQ(outcome, PhdFetch::Outcome::Fetched);
    // Count comes first, then both dates passed as date values, then Fetch, then the item lookup
    // and unpack for the one tag.
    EXPECT_EQ(script->calls, (QStringList{"Count", "StartTime=date 2026-12-05 09:50:00",
                                          "EndTime=date 2026-12-05 10:00:00", "Fetch", "Item(FIC101.PV)",
                                          "UnpackResults(FIC101.PV)"}));
    // The sample count and history start come before the zoomed axis, which comes before values.
    // No wait or unwait step appears, and the status names the host given in Settings.
    EXPECT_EQ(target.steps, (QStringList{"count 3", "start 3", "zoom 09:50:00-10:00:00", "values",
                                         "status Connected to h1"}));
    EXPECT_EQ(target.rows, 3);
}

TEST_F(ZoomFetch, AFailureIsShownWithTheZoomPrefixAndTouchesNothing)
{
    // The script throws when the fetch reaches the Fetch call.
    script->failAt = QStringLiteral("Fetch");
    const auto outcome = fetch.FetchZoomDataFromPHD(&component, start, end, FetchRequest{}, tags,
                                                    PhdFetch::Settings{100, QStringLiteral("h1")}, target);
    EXPECT_EQ(outcome, PhdFetch::Outcome::Failed);
    // The error text is the method name followed by the injected message. No count, start, axis or
    // value step occurs and no rows are added.
    EXPECT_EQ(target.steps, QStringList{QStringLiteral("error FetchZoomDataFromPHD: injected failure")});
    EXPECT_EQ(target.rows, 0);
}

} // namespace
