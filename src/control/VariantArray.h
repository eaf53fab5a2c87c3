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
    // True when the whole text is a number that a 32-bit float holds as a finite value.
    static bool ParseNumber(const QString& text, float& out);
    // A number, a numeric text, anything else that is a plain value (not numeric), or something that
    // cannot be read as a value at all (a nested array or an object). NaN, an infinity or a number beyond
    // the float's range is not numeric: the control keeps no infinities.
    static Element ReadNumber(const QVariant& value, float& out);
    // An element of a pushed array as the control stores it: its value when it is a number, otherwise
    // NaN (null, undefined, a hole, a text such as "n/a", an object, a value beyond the float's range).
    static float PushedValue(const QVariant& value);
    // The control's NaN: a single-precision NaN, or a text that starts "--" or reads as NaN. A double
    // NaN, or any other type, is not it.
    static bool IsNaN(const QVariant& value);
};

} // namespace quorvel
