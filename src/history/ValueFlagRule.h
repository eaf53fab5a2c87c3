#pragma once

#include <QString>

namespace quorvel {

// What a value box says about its value beyond the number: above or below the tag's range (the trace
// leaves the plot there), or no valid value at all.
enum class ValueFlag { None, AboveRange, BelowRange, Bad };

// Decides a value's flag against its tag's engineering range, and the words a tool tip gives for it.
class ValueFlagRule {
public:
    // NaN (the missing mark) is Bad; a value beyond either limit is flagged on that side. A range whose
    // low is not below its high flags nothing but Bad, as there is no plot range to leave.
    static ValueFlag Classify(float value, double low, double high);
    // "Above its range: 285.2 > 200", "Below its range: -3 < 0", "No valid value"; empty for None.
    static QString Explain(ValueFlag flag, float value, double low, double high);
};

} // namespace quorvel
