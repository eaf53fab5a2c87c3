/*
 * Writes what the trend logic reports into the row widgets held by ControlChildren, using one slot
 * index per row. Value numbers are not written into any box; they go to the listener set through
 * SetValueListener. The flag, colour and flag-visibility calls reach only boxes that are ValueBox
 * and leave plain line edits alone. Only the two axis-button checks test the slot range; the other
 * slot methods index the widget arrays directly and expect 0..kTagSlots-1.
 */
#include "display/TagRows.h"

#include "common/Colour.h"
#include "common/TagSlots.h"
#include "display/ControlChildren.h"
#include "display/DatePicker.h"
#include "display/LegendLine.h"
#include "display/PausedCaption.h"
#include "display/ValueBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace quorvel {

namespace {
bool IsSlot(int slot) { return slot >= 0 && slot < kTagSlots; }
} // namespace

void TagRows::ShowClock(const QString& text) { children_.txtNow->setText(text); }

void TagRows::ShowValueText(int slot, const QString& text) { children_.txtValue[slot]->setText(text); }

void TagRows::ShowValueFlag(int slot, ValueFlag flag, const QString& reason)
{
    // qobject_cast yields null for a plain QLineEdit, so the flag is dropped for such a box.
    if (auto* box = qobject_cast<ValueBox*>(children_.txtValue[slot]))
        box->SetFlag(flag, reason);
}

void TagRows::ShowValueNumber(int slot, float value)
{
    // Without a listener the number goes nowhere.
    if (valueListener_)
        valueListener_(slot, value);
}

void TagRows::SetValueFlagsShown(bool shown)
{
    for (QLineEdit* value : children_.txtValue)
        if (auto* box = qobject_cast<ValueBox*>(value))
            box->SetFlagsShown(shown);
}

void TagRows::ShowCursorCaption(const QString& text)
{
    // The caption passes through the paused label's ValueHeading before it reaches the cursor box.
    children_.txtCursor->setText(children_.lblPaused->ValueHeading(text));
}

void TagRows::ShowRangeTexts(int slot, const QString& high, const QString& low)
{
    children_.txtEUHI[slot]->setText(high);
    children_.txtEULO[slot]->setText(low);
}

void TagRows::ShowTraceColour(int slot, std::uint32_t colour)
{
    // One converted colour feeds both the legend line and the value box's digits, so the two
    // match.
    const QColor shown = Colour::ToQColor(colour);
    children_.lineLegend[slot]->SetBorderColour(shown);
    if (auto* box = qobject_cast<ValueBox*>(children_.txtValue[slot]))
        box->SetTraceColour(shown);
}

void TagRows::EnableAxisChooser(int slot, bool enabled)
{
    // A slot's two axis buttons are enabled or disabled together.
    children_.optPoint[slot]->setEnabled(enabled);
    children_.optAxisRight[slot]->setEnabled(enabled);
}

void TagRows::ShowDebugText(const QString& text) { children_.txtData->setText(text); }

void TagRows::SetEndPickerValue(Date end) { children_.dtpkEndTime->SetValue(end); }

void TagRows::ClearRow(int slot)
{
    ControlChildren& c = children_;
    for (QLineEdit* box : {c.txtTag[slot], c.txtParameter[slot], c.txtValue[slot], c.txtEUHI[slot],
                           c.txtEULO[slot], c.txtEu[slot], c.txtPtDesc[slot]})
        box->clear();
    // The flag is reset as well, so no arrow or plate outlives the cleared value.
    ShowValueFlag(slot, ValueFlag::None, QString());
}

void TagRows::ShowTag(int slot, const QString& name, const QString& parameter)
{
    children_.txtTag[slot]->setText(name);
    children_.txtParameter[slot]->setText(parameter);
}

void TagRows::CheckLeftAxisButton(int slot)
{
    if (IsSlot(slot))
        children_.optPoint[slot]->setChecked(true);
}

void TagRows::CheckRightAxisButton(int slot)
{
    if (IsSlot(slot))
        children_.optAxisRight[slot]->setChecked(true);
}

} // namespace quorvel
