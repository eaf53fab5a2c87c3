#pragma once

#include "history/TagEnvelope.h"
#include "history/ValueFlagRule.h"

#include <QColor>
#include <QLineEdit>

namespace quorvel {

// A row's value box. Beside the number it can flag what the number alone does not say: "▲" or "▼" at its
// left when the value is beyond the tag's range (where the trace has left the plot), and a strong plate for
// no valid value, each with its reason as the tool tip. The box's text stays what the control writes ("---"
// for no value), so everything that reads it by name reads the same.
class ValueBox : public QLineEdit {
    Q_OBJECT
public:
    explicit ValueBox(QWidget* parent = nullptr);

    // The trace's colour, for the digits while the value is valid, on a black or white face (whichever
    // the colour reads on at 4.5:1 or better).
    void SetTraceColour(const QColor& colour);
    void SetFlag(ValueFlag flag, const QString& reason);
    // Off: the box shows the number alone, as plain boxes do.
    void SetFlagsShown(bool shown);

    // The value against the tag's envelope: a frame (amber outside the normal band, red beyond an alarm
    // limit) that goes as soon as the value is back inside.
    void SetEnvelopeState(EnvelopeState state);
    EnvelopeState Envelope() const { return envelope_; }

    ValueFlag Flag() const { return flag_; }
    bool FlagsShown() const { return flagsShown_; }
    // What is drawn beside the number: "▲", "▼" or nothing.
    QString Mark() const;
    // The flag in effect: the set flag while flags are shown, None otherwise.
    ValueFlag ShownFlag() const { return flagsShown_ ? flag_ : ValueFlag::None; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ApplyLook();

    QColor traceColour_;
    ValueFlag flag_ = ValueFlag::None;
    QString reason_;
    bool flagsShown_ = true;
    EnvelopeState envelope_ = EnvelopeState::Inside;
};

} // namespace quorvel
