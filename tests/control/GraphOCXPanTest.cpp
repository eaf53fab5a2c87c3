#include "ChartMouse.h"
#include "ControlFixture.h"

#include "history/HistBuffer.h"
#include "interaction/CursorZoom.h"

#include <QPushButton>

#include <cstdlib>
#include <optional>

using namespace quorvel;

namespace {

// The simulated historian behind a shown control, FIC101.PV in a window chosen by each test.
class Pan : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        mouse.emplace(control->Chart());
        ASSERT_NO_FATAL_FAILURE(ConnectSimulator());
        control->SetTagParameter(1, QStringLiteral("FIC101.PV"));
        control->DefineTags();
    }
    Date Start() const { return Date::FromDateTime(control->StartTime()); }
    Date End() const { return Date::FromDateTime(control->EndTime()); }
    Date Oldest() const
    {
        bool valid = false;
        return control->History().GetTimestamp(control->History().NumSamples() - 1, valid);
    }
    Date Newest() const
    {
        bool valid = false;
        return control->History().GetTimestamp(0, valid);
    }
    qint64 Spacing() const
    {
        bool valid = false;
        return control->History().GetTimestamp(1, valid).SecondsTo(control->History().GetTimestamp(0, valid));
    }
    double Width() { return mouse->Right() - mouse->Left(); }
    double Mid() { return (mouse->Left() + mouse->Right()) / 2; }

    std::optional<ChartMouse> mouse;
};

TEST_F(Pan, ACtrlDragMovesTheWindowWithThePointerAndFetchesWhatItLacksOnRelease)
{
    control->SetHistoryWindow(QStringLiteral("2h"));
    ASSERT_TRUE(control->IsRealTime());
    const Date start = Start();
    const Date end = End();
    const Date oldest = Oldest();

    // A quarter of the plot to the right: half an hour earlier, at once, and out of Real Time.
    mouse->Hold(Qt::ControlModifier);
    mouse->Down(Mid(), mouse->MidY());
    mouse->Move(Mid() + Width() / 4, mouse->MidY());
    EXPECT_FALSE(control->IsRealTime());
    EXPECT_EQ(Child<QLineEdit>("txtRealTime")->text(), "History");
    EXPECT_NEAR(End().SecondsTo(end), 1800, 2);
    EXPECT_EQ(Start().SecondsTo(End()), start.SecondsTo(end));
    // Nothing is fetched while the pointer moves: the trace simply runs out on the left.
    EXPECT_EQ(Oldest().SecondsTo(oldest), 0);
    EXPECT_LT(Oldest().SecondsTo(Start()), -1700);

    mouse->Up(Mid() + Width() / 4, mouse->MidY());
    EXPECT_FALSE(control->IsRealTime());
    EXPECT_FALSE(control->Busy());
    // The window ending where the pointer left it was fetched, as Back fetches its window.
    EXPECT_NEAR(End().SecondsTo(end), 1800, 60);
    EXPECT_NEAR(Start().SecondsTo(End()), start.SecondsTo(end), 60);
    EXPECT_LE(Oldest().SecondsTo(Start()), Spacing());
    EXPECT_LE(Newest().SecondsTo(End()), Spacing());
    EXPECT_EQ(control->PhdConnectionStatus(), "Connected to phdsrv01");
    EXPECT_FALSE(control->Cursor().CursorShown());
    EXPECT_FALSE(control->IsZoomed());

    // Back now steps from where the pan left the window.
    const Date panned = End();
    Child<QPushButton>("cmdLargeLeft")->click();
    EXPECT_NEAR(End().SecondsTo(panned), 7200, 60);
}

TEST_F(Pan, AMiddleButtonDragStopsAtThePresentAndAPlainPressPansNothing)
{
    control->SetHistoryWindow(QStringLiteral("2h"));
    const Date end = End();
    // A press with the middle button and no move: nothing moves, Real Time goes on, no cursor is placed.
    mouse->Hold(Qt::NoModifier, Qt::MiddleButton);
    mouse->Click(Mid(), mouse->MidY());
    EXPECT_TRUE(control->IsRealTime());
    EXPECT_FALSE(control->Cursor().CursorShown());
    EXPECT_EQ(End().SecondsTo(end), 0);
    // Nor does a drag towards the present, which Real Time already shows.
    mouse->Down(Mid(), mouse->MidY());
    mouse->Move(Mid() - Width() / 2, mouse->MidY());
    mouse->Up(Mid() - Width() / 2, mouse->MidY());
    EXPECT_TRUE(control->IsRealTime());
    EXPECT_EQ(End().SecondsTo(end), 0);

    Child<QPushButton>("cmdLargeLeft")->click();
    ASSERT_FALSE(control->IsRealTime());
    const qint64 span = Start().SecondsTo(End());
    // Dragged far to the left: the range stops at the present, its span kept.
    mouse->Down(Mid(), mouse->MidY());
    mouse->Move(Mid() - 2 * Width(), mouse->MidY());
    EXPECT_EQ(End().SecondsTo(Clock::Now()), 0);
    EXPECT_EQ(Start().SecondsTo(End()), span);
    mouse->Up(Mid() - 2 * Width(), mouse->MidY());
    EXPECT_LE(End().SecondsTo(Clock::Now()), Spacing());
    EXPECT_LE(Newest().SecondsTo(End()), Spacing());
}

TEST_F(Pan, AZoomIsPannedAtItsSpanAndFetchedAtItsInterval)
{
    control->SetHistoryWindow(QStringLiteral("8h"));
    const Date window[] = {Start(), End()};
    ASSERT_EQ(Spacing(), 120);
    const Date boxEnd = End().AddSeconds(-3600);
    mouse->Drag(mouse->XOf(boxEnd.AddSeconds(-600)), mouse->Top() + 600, mouse->XOf(boxEnd), mouse->Bottom() - 600);
    ASSERT_TRUE(control->IsZoomed());
    ASSERT_EQ(Spacing(), 15);
    const Date start = Start();

    // Half the plot to the right: five minutes earlier, still zoomed over ten minutes.
    mouse->Hold(Qt::ControlModifier);
    mouse->Down(Mid() - Width() / 4, mouse->MidY());
    mouse->Move(Mid(), mouse->MidY());
    mouse->Move(Mid() + Width() / 4, mouse->MidY());
    mouse->Up(Mid() + Width() / 4, mouse->MidY());
    EXPECT_TRUE(control->IsZoomed());
    EXPECT_EQ(Child<QLineEdit>("txtRealTime")->text(), "History (Zoom)");
    EXPECT_NEAR(Start().SecondsTo(start), 300, 2);
    EXPECT_EQ(Start().SecondsTo(End()), 600);
    // The finer samples were fetched for the range now shown.
    EXPECT_EQ(Spacing(), 15);
    EXPECT_LE(Oldest().SecondsTo(Start()), 15);
    EXPECT_LE(Newest().SecondsTo(End()), 15);

    // Zoom Out fetches the window from before the zoom again.
    Child<QPushButton>("cmdZoomOut")->click();
    EXPECT_FALSE(control->IsZoomed());
    EXPECT_EQ(Spacing(), 120);
    EXPECT_LT(std::llabs(End().SecondsTo(window[1])), 120);
}

} // namespace
