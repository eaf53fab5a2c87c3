/*
 * Draws a line edit's text cut at the right with an ellipsis when it does not fit, unless the box
 * has focus, and keeps the tool tip equal to the full text. paintEvent compares the elided text
 * with text() and paints the frame and the shortened text itself only when the two differ.
 */
#include "display/ElidedLineEdit.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace quorvel {

namespace {
// The gap a line edit keeps between its contents rectangle and the text on either side.
constexpr int kInnerMargin = 2;
} // namespace

ElidedLineEdit::ElidedLineEdit(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { setToolTip(text); });
}

QRect ElidedLineEdit::TextRect() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    // Mirrors the rectangle the line edit draws text in: the style's contents area, less the text
    // margins and 2 pixels on each side.
    return contents.marginsRemoved(textMargins()).adjusted(kInnerMargin, 0, -kInnerMargin, 0);
}

QString ElidedLineEdit::ShownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, TextRect().width());
}

void ElidedLineEdit::paintEvent(QPaintEvent* event)
{
    const QString shown = ShownText();
    if (shown == text() || hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    const Qt::Alignment horizontal = QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignHorizontal_Mask;
    painter.drawText(TextRect(), static_cast<int>(horizontal | Qt::AlignVCenter), shown);
}

} // namespace quorvel
