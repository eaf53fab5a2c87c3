// GraphOCX's statistics between two cursors or over the zoomed range: the second cursor's stretch or the
// zoom read from the buffer, and the small table beside the rows that shows it.
#include "control/GraphOCX.h"

#include "chart/FlpGrf.h"
#include "display/ControlChildren.h"
#include "display/PausedCaption.h"
#include "display/StatisticsPlacement.h"
#include "display/StatisticsTable.h"
#include "interaction/CursorZoom.h"
#include "interaction/Navigator.h"
#include "interaction/SpanStatistics.h"
#include "interaction/StatisticsText.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>

namespace quorvel {

namespace {

// The title line sits this far above the rows' headings.
constexpr int kTitleGap = 2;

std::optional<StatisticsText::Sheet> CurrentSheet(const CursorZoom& cursor, FlpGrf& chart,
                                                  const Navigator& navigator,
                                                  const HistBuffer& history, const TagTable& tags)
{
    // The cursors' fractions of the plot, as fractions of the shown range in wall-clock dates.
    const std::optional<double> first =
        cursor.CursorShown() ? std::optional<double>(chart.WallFraction(cursor.CursorFraction())) : std::nullopt;
    const std::optional<double> second =
        cursor.Second().Shown() ? std::optional<double>(chart.WallFraction(cursor.Second().Fraction())) : std::nullopt;
    const std::optional<SpanStatistics::Span> span = SpanStatistics::SpanFor(
        first, second, navigator.Zoomed(), navigator.DisplayStart(), navigator.DisplayEnd());
    if (!span)
        return std::nullopt;
    return StatisticsText::Build(*span, SpanStatistics::Compute(history, span->from, span->to), tags);
}

} // namespace

void GraphOCX::ConnectStatistics()
{
    statisticsTable_ = new StatisticsTable(*this);
    dragPan_ = std::make_unique<DragPan>();
    // The stretch moves with the shown range (a tick in Real Time, a zoom, a pan) and with the cursors,
    // whose every move refreshes the values column.
    connect(this, &GraphOCX::StartTimeChanged, this, &GraphOCX::RefreshStatistics);
    connect(this, &GraphOCX::EndTimeChanged, this, &GraphOCX::RefreshStatistics);
    connect(this, &GraphOCX::IsZoomedChanged, this, &GraphOCX::RefreshStatistics);
    connect(this, &GraphOCX::NumTagsChanged, this, &GraphOCX::RefreshStatistics);
}

void GraphOCX::SetStatisticsVisible(bool visible)
{
    if (visible == statisticsVisible_)
        return;
    statisticsVisible_ = visible;
    RefreshStatistics();
    emit StatisticsVisibleChanged(visible);
}

QString GraphOCX::Statistics() const
{
    const std::optional<StatisticsText::Sheet> sheet = CurrentSheet(*cursorZoom_, Chart(), *navigator_, *history_, *tags_);
    return sheet ? StatisticsText::ToText(*sheet) : QString();
}

void GraphOCX::RefreshStatistics()
{
    if (!statisticsTable_)
        return;
    // Idle (no second cursor, no zoom) this is a few tests and no figures.
    const std::optional<StatisticsText::Sheet> sheet =
        statisticsVisible_ ? CurrentSheet(*cursorZoom_, Chart(), *navigator_, *history_, *tags_) : std::nullopt;
    if (!sheet) {
        statisticsTable_->Clear();
        return;
    }
    std::array<QStringList, StatisticsTable::kRows> cells;
    std::array<QString, StatisticsTable::kRows> names;
    for (const StatisticsText::Row& row : sheet->rows) {
        if (row.slot >= 0 && row.slot < StatisticsTable::kRows) {
            cells[static_cast<std::size_t>(row.slot)] = row.cells;
            names[static_cast<std::size_t>(row.slot)] = row.tag;
        }
    }
    statisticsTable_->ShowSheet(sheet->title, sheet->headings, cells, names);
    PlaceStatistics();
}

void GraphOCX::PlaceStatistics()
{
    if (!statisticsTable_ || !statisticsTable_->HasSheet())
        return;
    const ControlChildren& c = *children_;
    // The rows end at the right-axis buttons or, with them hidden, at the last box still shown.
    int rowsRight = 0;
    const auto extend = [&rowsRight](const QWidget* w) {
        if (!w->isHidden())
            rowsRight = std::max(rowsRight, w->geometry().right() + 1);
    };
    extend(c.txtCursor);
    extend(c.shapeLegend);
    extend(c.fraAxisRight);
    for (int slot = 0; slot < kTagSlots; ++slot) {
        for (const QWidget* w : {static_cast<const QWidget*>(c.txtTag[slot]), static_cast<const QWidget*>(c.txtValue[slot]),
                                 static_cast<const QWidget*>(c.txtEu[slot]), static_cast<const QWidget*>(c.txtEULO[slot]),
                                 static_cast<const QWidget*>(c.txtEUHI[slot])})
            extend(w);
    }

    StatisticsTable::Frame frame;
    frame.headingTop = c.txtCursor->y();
    frame.lineHeight = c.txtCursor->height();
    int bottom = frame.headingTop + frame.lineHeight;
    for (int slot = 0; slot < kTagSlots; ++slot) {
        const QLineEdit* value = c.txtValue[slot];
        if (value->isHidden())
            continue;
        frame.rowTop[static_cast<std::size_t>(slot)] = value->y();
        frame.rowHeight[static_cast<std::size_t>(slot)] = value->height();
        bottom = std::max(bottom, value->geometry().bottom() + 1);
    }
    const int top = frame.headingTop - frame.lineHeight - kTitleGap;

    // Whatever else is shown in that band stops the room: the navigation frame, the end date, a picker.
    std::vector<QRect> obstacles;
    for (const QObject* object : children()) {
        const auto* w = qobject_cast<const QWidget*>(object);
        if (!w || w->isHidden() || w == statisticsTable_ || w == c.flpGrf || w == c.lblPaused)
            continue;
        obstacles.push_back(w->geometry());
    }
    frame.room = StatisticsPlacement::Room(obstacles, rowsRight, width(), top, bottom);
    frame.plot = c.flpGrf->PlotRect().translated(c.flpGrf->pos());
    // In the rows' font, which follows FontSize and FontBold.
    statisticsTable_->setFont(c.txtCursor->font());
    statisticsTable_->Locate(frame);
}

} // namespace quorvel
