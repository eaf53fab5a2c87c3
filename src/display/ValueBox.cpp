#include "display/ValueBox.h"

#include "chart/ColourScience.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace quorvel {

namespace {

// White on a deep red: about 10:1, readable at a glance and unlike any trace colour on its face.
const QColor kBadPlate(0x8B, 0x00, 0x00);
const QColor kBadText(0xFF, 0xFF, 0xFF);
// The arrow sits this many pixels inside the box's left edge.
constexpr int kMarkInset = 3;
// The envelope frame: amber for outside the normal band, red for beyond an alarm limit, thick enough to
// be seen beside the box's own border.
const QColor kOutsideNormalFrame(0xF0, 0xA0, 0x00);
const QColor kBeyondAlarmFrame(0xE0, 0x10, 0x10);
constexpr int kEnvelopeFrameWidth = 3;

} // namespace

ValueBox::ValueBox(QWidget* parent) : QLineEdit(parent) {}

void ValueBox::SetTraceColour(const QColor& colour)
{
    traceColour_ = colour;
    ApplyLook();
}

void ValueBox::SetFlag(ValueFlag flag, const QString& reason)
{
    if (flag == flag_ && reason == reason_)
        return;
    flag_ = flag;
    reason_ = reason;
    ApplyLook();
}

void ValueBox::SetFlagsShown(bool shown)
{
    if (shown == flagsShown_)
        return;
    flagsShown_ = shown;
    ApplyLook();
}

void ValueBox::SetEnvelopeState(EnvelopeState state)
{
    if (state == envelope_)
        return;
    envelope_ = state;
    update();
}

QString ValueBox::Mark() const
{
    switch (ShownFlag()) {
    case ValueFlag::AboveRange:
        return QStringLiteral("\u25B2");
    case ValueFlag::BelowRange:
        return QStringLiteral("\u25BC");
    case ValueFlag::Bad:
    case ValueFlag::None:
        break;
    }
    return QString();
}

void ValueBox::ApplyLook()
{
    QPalette pal = palette();
    const bool bad = ShownFlag() == ValueFlag::Bad;
    const QPalette standard = style()->standardPalette();
    // The digits keep the trace's colour, so the box still says which trace it belongs to; the face
    // behind them is black or white, whichever the colour reads on (pastel digits on white do not).
    const QColor face =
        traceColour_.isValid() ? ColourScience::ReadableFace(traceColour_) : standard.color(QPalette::Base);
    pal.setColor(QPalette::Base, bad ? kBadPlate : face);
    pal.setColor(QPalette::Text, bad ? kBadText : (traceColour_.isValid() ? traceColour_ : standard.color(QPalette::Text)));
    setPalette(pal);
    setToolTip(flagsShown_ ? reason_ : QString());
    update();
}

void ValueBox::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    if (envelope_ != EnvelopeState::Inside) {
        QPainter frame(this);
        const QColor colour = envelope_ == EnvelopeState::BeyondAlarm ? kBeyondAlarmFrame : kOutsideNormalFrame;
        frame.setPen(QPen(colour, kEnvelopeFrameWidth));
        const int half = kEnvelopeFrameWidth / 2;
        frame.drawRect(rect().adjusted(half, half, -half - 1, -half - 1));
    }
    const QString mark = Mark();
    if (mark.isEmpty())
        return;
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect inside = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(inside.adjusted(kMarkInset, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, mark);
}

} // namespace quorvel
