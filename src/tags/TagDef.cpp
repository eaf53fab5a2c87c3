/*
 * Setters of a tag definition that keep its state consistent. The span follows each range change,
 * the decimals stay within 0..kMaxDecimals, and marking a tag invalid returns every field to its
 * defaults.
 */
#include "tags/TagDef.h"

#include <algorithm>

namespace quorvel {

void TagDef::SetName(const QString& name)
{
    name_ = name;
    if (name.isEmpty()) {
        isValidTag_ = false;
        parameter_.clear();
    } else {
        isValidTag_ = true;
    }
}

void TagDef::SetEULO(float value)
{
    eulo_ = value;
    RecomputeSpan();
}

void TagDef::SetEUHI(float value)
{
    euhi_ = value;
    RecomputeSpan();
}

void TagDef::SetNumDecimals(int decimals) { numDecimals_ = std::clamp(decimals, 0, kMaxDecimals); }

void TagDef::SetIsValidTag(bool valid)
{
    isValidTag_ = valid;
    if (valid)
        return;
    name_.clear();
    parameter_.clear();
    desc_.clear();
    euDesc_.clear();
    euhi_ = kDefaultEUHI;
    eulo_ = kDefaultEULO;
    span_ = kDefaultEUHI - kDefaultEULO;
}

void TagDef::RecomputeSpan()
{
    // Percent-of-range plotting divides by the span, so it never reaches zero or below.
    const float span = euhi_ - eulo_;
    // EUHI 40 with EULO 50 gives 0.001, not -10.
    span_ = span > 0.0f ? span : kMinimumSpan;
}

} // namespace quorvel
