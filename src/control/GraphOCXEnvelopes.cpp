// Normal-operating and alarm envelopes per tag: drawn behind the traces, and marking the trace and the
// value box while the shown value is outside.
#include "control/GraphOCX.h"

#include "chart/EnvelopeLayer.h"
#include "chart/FlpGrf.h"
#include "common/CheckedNumber.h"
#include "control/ScriptArgument.h"
#include "display/ControlChildren.h"
#include "display/TagRows.h"
#include "display/ValueBox.h"
#include "tags/TagDef.h"
#include "tags/TagTable.h"

#include <cmath>
#include <limits>

namespace quorvel {

namespace {

constexpr double kNoLimit = std::numeric_limits<double>::quiet_NaN();

// A limit as a script gives it: a number, or NaN, null or undefined for none. Anything else (a text, a
// truth, an object) is refused with a script error, since it says no limit for sure.
std::optional<double> LimitArgument(const QObject& receiver, const char* member, const QVariant& raw)
{
    if (!raw.isValid() || raw.isNull())
        return kNoLimit;
    const std::optional<double> number = CheckedNumber::Number(raw);
    if (!number || std::isinf(*number)) {
        ScriptArgument::Refuse(receiver, member, raw, "a finite number, or NaN or null for no limit");
        return std::nullopt;
    }
    return number;
}

TraceEnvelope ToTrace(const TagEnvelope& limits, bool highlighted)
{
    return TraceEnvelope{limits.NormalLow(), limits.NormalHigh(), limits.AlarmLow(), limits.AlarmHigh(), highlighted};
}

} // namespace

void GraphOCX::ConnectEnvelopes()
{
    rows_->SetValueListener([this](int slot, float value) { JudgeEnvelope(slot, value); });
}

void GraphOCX::SetNormalLimits(int index, double low, double high)
{
    if (InRange(index) && envelopes_.SetNormal(index - 1, low, high)) {
        ShowEnvelopeState(index - 1);
        ShowEnvelopes();
    }
}

void GraphOCX::SetAlarmLimits(int index, double low, double high)
{
    if (InRange(index) && envelopes_.SetAlarm(index - 1, low, high)) {
        ShowEnvelopeState(index - 1);
        ShowEnvelopes();
    }
}

void GraphOCX::SetNormalLimits(const QVariant& index, const QVariant& low, const QVariant& high)
{
    const auto i = ScriptArgument::Whole(*this, "SetNormalLimits", index);
    const auto lo = i ? LimitArgument(*this, "SetNormalLimits", low) : std::nullopt;
    const auto hi = lo ? LimitArgument(*this, "SetNormalLimits", high) : std::nullopt;
    if (hi)
        SetNormalLimits(*i, *lo, *hi);
}

void GraphOCX::SetAlarmLimits(const QVariant& index, const QVariant& low, const QVariant& high)
{
    const auto i = ScriptArgument::Whole(*this, "SetAlarmLimits", index);
    const auto lo = i ? LimitArgument(*this, "SetAlarmLimits", low) : std::nullopt;
    const auto hi = lo ? LimitArgument(*this, "SetAlarmLimits", high) : std::nullopt;
    if (hi)
        SetAlarmLimits(*i, *lo, *hi);
}

double GraphOCX::NormalLo(const QVariant& index) const
{
    const auto i = ScriptArgument::Whole(*this, "NormalLo", index);
    return i && InRange(*i) ? envelopes_.Envelope(*i - 1).NormalLow() : kNoLimit;
}

double GraphOCX::NormalHi(const QVariant& index) const
{
    const auto i = ScriptArgument::Whole(*this, "NormalHi", index);
    return i && InRange(*i) ? envelopes_.Envelope(*i - 1).NormalHigh() : kNoLimit;
}

double GraphOCX::AlarmLo(const QVariant& index) const
{
    const auto i = ScriptArgument::Whole(*this, "AlarmLo", index);
    return i && InRange(*i) ? envelopes_.Envelope(*i - 1).AlarmLow() : kNoLimit;
}

double GraphOCX::AlarmHi(const QVariant& index) const
{
    const auto i = ScriptArgument::Whole(*this, "AlarmHi", index);
    return i && InRange(*i) ? envelopes_.Envelope(*i - 1).AlarmHigh() : kNoLimit;
}

int GraphOCX::LimitState(int index) const
{
    return InRange(index) ? static_cast<int>(envelopes_.State(index - 1)) : -1;
}

int GraphOCX::LimitState(const QVariant& index) const
{
    const auto i = ScriptArgument::Whole(*this, "LimitState", index);
    return i ? LimitState(*i) : -1;
}

void GraphOCX::ShowEnvelopes()
{
    FlpGrf& chart = Chart();
    // With no envelope anywhere there is nothing to send and nothing drawn: the idle control pays nothing.
    if (!envelopes_.Any() && chart.Envelopes().Empty())
        return;
    for (int slot = 0; slot < kTagSlots; ++slot) {
        const TagDef* tag = tags_->Tag(slot);
        const TagEnvelope& limits = envelopes_.Envelope(slot);
        TraceEnvelope shown;
        if (slot < tags_->NumTags() && tag->IsValidTag() && limits.Any()) {
            const bool highlighted = envelopes_.State(slot) != EnvelopeState::Inside;
            // The selected tag's trace is in engineering units on the left axis, every other one in
            // percent of its range on the right, and so its envelope.
            shown = slot == tags_->SelectedTag() ? ToTrace(limits, highlighted)
                                                 : ToTrace(limits.InPercentOf(tag->EULO(), tag->Span()), highlighted);
        }
        chart.SetEnvelope(slot + 1, shown);
    }
}

void GraphOCX::JudgeEnvelope(int slot, float value)
{
    if (envelopes_.Show(slot, value)) {
        ShowEnvelopeState(slot);
        ShowEnvelopes();
    }
}

void GraphOCX::ShowEnvelopeState(int slot)
{
    const EnvelopeState state = envelopes_.State(slot);
    auto* box = qobject_cast<ValueBox*>(children_->txtValue[slot]);
    if (!box || box->Envelope() == state)
        return;
    box->SetEnvelopeState(state);
    emit LimitStateChanged(slot + 1, static_cast<int>(state));
}

void GraphOCX::ClearEnvelope(int slot)
{
    envelopes_.Clear(slot);
    ShowEnvelopeState(slot);
    ShowEnvelopes();
}

} // namespace quorvel
