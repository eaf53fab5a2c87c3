#pragma once

#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <QStringList>

namespace quorvel {

// The time axis's label texts and their widths, kept from one layout to the next: a live trend slides
// its window every second, and its round-time ticks come round again with the texts they had, so each
// tick is formatted and measured once rather than every second.
class TimeLabelMemo {
public:
    // TimeTicks::Format(days, format), remembered by the second it shows.
    QStringList Lines(double days, const QString& format);
    // The text's width in `metrics`, remembered until Forget().
    double Width(const QString& text, const QFontMetricsF& metrics);
    // Drops everything (the font changed).
    void Forget();

private:
    // Far more than a window's ticks; past it everything is dropped and made again.
    static constexpr qsizetype kMostKept = 512;
    // Dates further off (or not numbers) are formatted each time, not remembered.
    static constexpr double kFarthestSecond = 1.0e15;

    QString format_;
    QHash<qint64, QStringList> lines_;
    QHash<QString, double> widths_;
};

} // namespace quorvel
