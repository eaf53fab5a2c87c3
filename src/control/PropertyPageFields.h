#pragma once

#include <QString>
#include <QVariant>

#include <array>
#include <functional>

class QObject;

namespace quorvel {

// The fields of the control's property page without their widgets: which property each field shows,
// how it is shown and how it is written back, and the field values themselves. Loading and applying
// reach the control only by property name, so the page works on any object with those properties
// (a control in a form designer, a control in the container) and is tested without a window.
class PropertyPageFields {
public:
    enum class Kind {
        Text,   // shown and applied as the text itself
        Number, // shown as decimal digits, applied as a 32-bit whole number
        Check,  // ticked exactly when the property is true
    };

    struct Field {
        const char* name;     // the child widget's objectName
        Kind kind;
        const char* caption;
        const char* property; // the control's property, by name
        const char* frame;    // the frame the field sits in, or empty
    };

    static constexpr int kFieldCount = 15;
    static constexpr const char* kColoursFrame = "Colours";
    static constexpr const char* kPhdFrame = "PHD";

    // Loading and applying walk the fields in this order.
    static const std::array<Field, kFieldCount>& Table();
    static int IndexOf(const QString& name);

    // Where a load or an apply stopped, and why; `field` is -1 when it went through every field.
    struct Outcome {
        int field = -1;
        QString reason;

        bool Ok() const { return field < 0; }
        // For the user: the field's caption and the reason, e.g. `MinConfidence: "abc" is not a whole number`.
        QString Message() const;
    };

    // Writes one property of the control by name; false when the control refused it (no such property,
    // a read-only one, a value of a type it cannot take). A form designer hands one that also records
    // the change on its form.
    using Writer = std::function<bool(QObject& control, const char* property, const QVariant& value)>;
    // QObject::setProperty, which goes through the control's own setter and its checks.
    static bool WriteProperty(QObject& control, const char* property, const QVariant& value);

    // Empties every text and clears every tick, so nothing of an earlier load is left to be applied.
    void Clear();
    // Clears the fields, then reads them in table order from `control`, stopping at the first field
    // whose property cannot be read or shown; the fields from there on stay empty.
    Outcome Load(const QObject& control);
    // Writes the fields in table order to `control`. A number field whose text is not a whole 32-bit
    // number stops the apply there: the fields before it have been written, it and those after have not.
    Outcome Apply(QObject& control, const Writer& write = WriteProperty) const;

    // The value of field `index` (table order): its text for a text or number field, its tick for a check.
    QString Text(int index) const { return texts_.at(static_cast<std::size_t>(index)); }
    void SetText(int index, const QString& text) { texts_.at(static_cast<std::size_t>(index)) = text; }
    bool Ticked(int index) const { return ticks_.at(static_cast<std::size_t>(index)); }
    void SetTicked(int index, bool ticked) { ticks_.at(static_cast<std::size_t>(index)) = ticked; }

private:
    std::array<QString, kFieldCount> texts_;
    std::array<bool, kFieldCount> ticks_{};
};

} // namespace quorvel
