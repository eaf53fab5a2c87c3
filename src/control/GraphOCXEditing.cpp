// GraphOCX's side of tag and range editing: the row boxes that open the two panels, and the panels' OK
// and Cancel.

#include "control/GraphOCX.h"

#include "display/ControlChildren.h"
#include "interaction/RangeEditor.h"
#include "interaction/TagEditor.h"
#include "tags/TagTable.h"

#include <QLineEdit>
#include <QPushButton>

namespace quorvel {

void GraphOCX::ConnectEditing()
{
    ControlChildren& c = *children_;
    for (int i = 0; i < kTagSlots; ++i) {
        c.txtTag[i]->installEventFilter(this);
        c.txtEUHI[i]->installEventFilter(this);
        c.txtEULO[i]->installEventFilter(this);
    }
    connect(c.cmdTagEditOK, &QPushButton::clicked, this, &GraphOCX::cmdTagEditOK_Click);
    connect(c.cmdTagEditCancel, &QPushButton::clicked, this, &GraphOCX::cmdTagEditCancel_Click);
    connect(c.cmdValueEditOK, &QPushButton::clicked, this, &GraphOCX::cmdValueEditOK_Click);
    connect(c.cmdValueEditCancel, &QPushButton::clicked, this, &GraphOCX::cmdValueEditCancel_Click);
}

bool GraphOCX::EditingClick(QObject* watched)
{
    const ControlChildren& c = *children_;
    for (int i = 0; i < kTagSlots; ++i) {
        if (watched == c.txtTag[i]) {
            txtTag_Click(i);
            return true;
        }
        if (watched == c.txtEUHI[i]) {
            txtEUHI_Click(i);
            return true;
        }
        if (watched == c.txtEULO[i]) {
            txtEULO_Click(i);
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- tag panel

void GraphOCX::txtTag_Click(int index)
{
    if (index < 0 || index >= tags_->SlotsInUse())
        return;
    tagEditor_->Open(index, children_->txtTag[index]->text());
}

void GraphOCX::cmdTagEditOK_Click()
{
    const TagEditor::Decision decision = tagEditor_->Ok();
    if (decision.clearSlot) {
        ClearTag(decision.index - 1);
        ResetChart();
        PlotTraces();
        emit TagDeleted(decision.index);
    } else {
        // The host defines the tag it is asked for, or not: the control never renames one itself.
        emit TagSelected(decision.index, decision.name, decision.parameter);
    }
    EnableAxisChoosers();
    tagEditor_->Close();
}

void GraphOCX::cmdTagEditCancel_Click() { tagEditor_->Close(); }

// ---------------------------------------------------------------- value panel

void GraphOCX::txtEUHI_Click(int index) { OpenRangePanel(index, RangeLimit::High); }

void GraphOCX::txtEULO_Click(int index) { OpenRangePanel(index, RangeLimit::Low); }

void GraphOCX::OpenRangePanel(int slot, RangeLimit limit)
{
    if (slot < 0 || slot >= tags_->SlotsInUse())
        return;
    const QLineEdit* box = limit == RangeLimit::High ? children_->txtEUHI[slot] : children_->txtEULO[slot];
    // The range boxes are locked while zoomed; a locked box opens nothing.
    if (!box->isEnabled())
        return;
    rangeEditor_->Open(slot, limit, box->text());
}

void GraphOCX::cmdValueEditOK_Click()
{
    const std::optional<RangeEditor::Store> store = rangeEditor_->Ok();
    if (!store)
        return;
    // The limit's setter redoes the chart's scaling and the traces when the limit changes.
    if (store->limit == RangeLimit::High)
        SetPVEUHI(store->index, store->value);
    else
        SetPVEULO(store->index, store->value);
    rangeEditor_->Close();
}

void GraphOCX::cmdValueEditCancel_Click() { rangeEditor_->Close(); }

} // namespace quorvel
