/*
 * Runs the in-place edit of one limit of a tag's range. Open records the slot, the limit and the
 * box's text, then opens the panel. Ok checks the panel's text and either returns the value to
 * store or refuses it, resetting the panel to the current limit. Ok closes the panel itself only
 * when the text is unchanged; after a Store is returned, closing is left to the caller.
 */
#include "interaction/RangeEditor.h"

#include "common/CheckedNumber.h"
#include "history/ValueFormat.h"
#include "tags/TagDef.h"
#include "tags/TagTable.h"

#include <QLocale>

namespace quorvel {

bool RangeEditor::Open(int slot, RangeLimit limit, const QString& boxText)
{
    if (!tags_.HoldsTag(slot))
        return false;
    valueEditKind_ = limit;
    valueEditIndex_ = slot;
    openedText_ = boxText;
    // For slot 2 and the high limit, the caption is "PVEUHI 3", matching the 1-based index a Store
    // carries.
    const QString caption = (limit == RangeLimit::High ? QStringLiteral("PVEUHI ") : QStringLiteral("PVEULO ")) +
                            QString::number(slot + 1);
    view_.OpenValuePanel(slot, limit, caption, boxText);
    return true;
}

std::optional<float> RangeEditor::Numeric(const QString& text)
{
    bool ok = false;
    // The C locale always reads "." as the decimal point, whatever the user's locale.
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    // An infinity or NaN is no limit: it would leave the range without a span.
    return CheckedNumber::Single(value);
}

float RangeEditor::CurrentLimit() const
{
    const TagDef* tag = tags_.Tag(valueEditIndex_);
    if (tag == nullptr)
        return 0.0f;
    return valueEditKind_ == RangeLimit::High ? tag->EUHI() : tag->EULO();
}

void RangeEditor::Refuse()
{
    // The panel shows the limit as it stands; OK on that text, too, leaves the limit as it is.
    openedText_ = ValueFormat::FormatValue(CurrentLimit(), valueEditIndex_, tags_);
    view_.ShowValuePanelText(openedText_);
}

std::optional<RangeEditor::Store> RangeEditor::Ok()
{
    const QString text = view_.ValuePanelText();
    if (text == openedText_) {
        Close();
        return std::nullopt;
    }
    const std::optional<float> value = Numeric(text);
    const TagDef* tag = tags_.Tag(valueEditIndex_);
    if (!value || tag == nullptr) {
        Refuse();
        return std::nullopt;
    }
    // With a low of 0 and a high of 100, a new low of 100 or a new high of 0 counts as crossing,
    // so the span can never reach zero.
    const bool crosses = valueEditKind_ == RangeLimit::Low ? *value >= tag->EUHI() : *value <= tag->EULO();
    if (crosses) {
        Refuse();
        return std::nullopt;
    }
    return Store{valueEditIndex_ + 1, valueEditKind_, *value};
}

} // namespace quorvel
