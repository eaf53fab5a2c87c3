#pragma once

#include "common/Date.h"

#include <QString>
#include <optional>

namespace quorvel {

class ChartDispatch;
class TagTable;

// The control's answers to the chart's label requests. A point under the pointer is named with its tag,
// its value in engineering units and its time; the right axis, drawn in percent of a range, is labelled
// in the engineering values of the tag it stands for, so the operator reads units, not percent.
class LabelAnswers {
public:
    static constexpr int kValueLabelCode = 1;
    static constexpr int kRightAxis = 2;
    static inline const QString kNoValue = QStringLiteral("---");

    // "TAG.PV, 12.3 degC, 10:15:00"; nothing for a trace that is no tag in use. `plotted` is the chart's
    // point value: engineering units on the left axis's tag, percent of the range on the others, the
    // missing mark for no value.
    static std::optional<QString> PointLabel(const TagTable& tags, int trace, double plotted, Date time);
    // A right-axis label's percentage as the right-axis tag's engineering value; nothing for any other
    // request.
    static std::optional<QString> AxisLabel(const TagTable& tags, int code, double value, int axis);

    // The same, reading the point from the chart and answering through it (ChartDispid::kAnswerLabel).
    static void AnswerPointLabel(ChartDispatch& chart, const TagTable& tags, int trace, int point);
    static void AnswerAxisLabel(ChartDispatch& chart, const TagTable& tags, int code, double value, int axis);
};

} // namespace quorvel
