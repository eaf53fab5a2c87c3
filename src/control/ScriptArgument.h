#pragma once

#include <QVariant>
#include <optional>

class QObject;

namespace quorvel {

// The control's members reached by name (a script, a property page, invokeMethod) take their numbers
// as variants, because the script engine would otherwise convert a JS value to `int` before the
// control sees it: undefined, NaN and "abc" would arrive as 0 and 2^32 + 3 as 3, and the control
// could not tell them from a real 0 or 3. Each such member reads its arguments through here: a value
// that is not a number of the kind asked for is refused, with a script error naming the member when a
// script made the call, and the member then changes nothing. C++ callers use the typed members.
class ScriptArgument {
public:
    // A whole number within the 32-bit range: an index, a count, a size, a limit.
    static std::optional<int> Whole(const QObject& receiver, const char* member, const QVariant& raw);
    // A number a 32-bit float holds as a finite value.
    static std::optional<float> Single(const QObject& receiver, const char* member, const QVariant& raw);
    // An automation colour (CheckedNumber::Colour).
    static std::optional<int> Colour(const QObject& receiver, const char* member, const QVariant& raw);
    // Raises the script error for a refused argument; nothing when no script made the call.
    static void Refuse(const QObject& receiver, const char* member, const QVariant& raw, const char* wanted);
};

} // namespace quorvel
