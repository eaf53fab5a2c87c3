#pragma once

#include <QLabel>

namespace quorvel {

// The caption over the top of the plot while the trend is not live (after Stop, a step back, a date
// picker's OK or a zoom): a frozen trace looks just like a quiet process, so the operator is told so in
// the plot itself, not only in the small mode box. It follows the chart as the layout moves it and lets
// every mouse press through to the chart beneath.
//
// While paused the value boxes keep showing current values; their heading says so, and reads as
// described ("Current Values") again once the trend is live.
class PausedCaption : public QLabel {
    Q_OBJECT
public:
    static constexpr const char16_t* kPausedText = u"Paused \u2014 History";
    static constexpr const char16_t* kCurrentValues = u"Current Values";
    static constexpr const char16_t* kLiveValues = u"Current Values (live)";

    // `chart` is the plot the caption sits on; the caption is a child of the chart's parent.
    explicit PausedCaption(QWidget& chart);

    // Shows or hides the caption; `valueHeading` (the values column's heading) is reworded if it reads a
    // current-values text.
    void ShowPaused(bool paused, QLabel& valueHeading);
    bool Paused() const { return paused_; }

    // The heading the values column shows for `caption`: the current-values caption marked as live while
    // paused, any other caption (a cursor time) as it is.
    QString ValueHeading(const QString& caption) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Place();

    QWidget& chart_;
    bool paused_ = false;
};

} // namespace quorvel
