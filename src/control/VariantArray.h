#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

namespace quorvel {

// Reading the arrays and numbers that hosts push: a script's array arrives as a QJSValue, a C++ host's
// as a QVariantList or QStringList. Numbers parse the same way everywhere (C locale, blanks trimmed).
class VariantArray {
public:
    enum class Element { Number, NotNumeric, Unreadable };

    // False when the variant holds no array.
    static bool ToList(const QVariant& value, QVariantList& out);
    // True when the whole text is a number that is finite as a float (1e39 is not).
    static bool ParseNumber(const QString& text, float& out);
    // A number, a numeric text, anything else that is a plain value (not numeric), or something that
    // cannot be read as a value at all (a nested array or an object). A NaN is a number (NaN); an
    // infinity or a number beyond the float range is not numeric.
    static Element ReadNumber(const QVariant& value, float& out);
    // The control's NaN: a single-precision NaN, or a text that starts "--" or reads as NaN. A double
    // NaN, or any other type, is not it.
    static bool IsNaN(const QVariant& value);
};

} // namespace quorvel
