#include "display/PausedCaption.h"

#include <QEvent>

namespace quorvel {

namespace {
// Dark text on a pale amber plate: readable on the black default plot and on a grey one (contrast
// about 15:1), and amber is the colour operators already read as "attention, not alarm".
constexpr const char* kStyle = "QLabel { background: #FFE9A8; color: #1A1A1A; border: 1px solid #7A5C00;"
                               " padding: 2px 10px; font-weight: bold; }";
// Below the chart's top edge, clear of the frame line.
constexpr int kTopInsetPixels = 4;
} // namespace

PausedCaption::PausedCaption(QWidget& chart) : QLabel(chart.parentWidget()), chart_(chart)
{
    setObjectName(QStringLiteral("lblPaused"));
    setText(QString::fromUtf16(kPausedText));
    setStyleSheet(QString::fromLatin1(kStyle));
    setAlignment(Qt::AlignCenter);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    chart_.installEventFilter(this);
}

void PausedCaption::ShowPaused(bool paused, QLabel& valueHeading)
{
    paused_ = paused;
    const QString heading = valueHeading.text();
    if (heading == QString::fromUtf16(kCurrentValues) || heading == QString::fromUtf16(kLiveValues))
        valueHeading.setText(ValueHeading(QString::fromUtf16(kCurrentValues)));
    setVisible(paused);
    if (paused) {
        Place();
        raise();
    }
}

QString PausedCaption::ValueHeading(const QString& caption) const
{
    return paused_ && caption == QString::fromUtf16(kCurrentValues) ? QString::fromUtf16(kLiveValues) : caption;
}

bool PausedCaption::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &chart_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize) && paused_)
        Place();
    return QLabel::eventFilter(watched, event);
}

void PausedCaption::Place()
{
    adjustSize();
    const QRect chart = chart_.geometry();
    move(chart.left() + (chart.width() - width()) / 2, chart.top() + kTopInsetPixels);
}

} // namespace quorvel
