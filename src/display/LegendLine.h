#pragma once

#include <QColor>
#include <QWidget>

namespace quorvel {

// A horizontal line in a trace's colour, beside a tag row: the trace legend.
class LegendLine : public QWidget {
    Q_OBJECT
public:
    static constexpr int kThicknessPx = 3;

    explicit LegendLine(QWidget* parent = nullptr);

    QColor BorderColour() const { return colour_; }
    void SetBorderColour(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_ = Qt::black;
};

} // namespace quorvel
