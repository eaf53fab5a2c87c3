/*
 * Wraps a PropertyPage1 in a dialog with OK, Cancel and Apply, and wires the buttons to the page.
 * The constructor builds the page with the given writer, points it at the one control and tells it
 * the selection changed. Apply and OK both go through the page's PropertyPage_ApplyChanges, and OK
 * closes only when nothing changed or the apply went through.
 */
#include "control/PropertyPageDialog.h"

#include "control/PropertyPage1.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorvel {

PropertyPageDialog::PropertyPageDialog(QObject& control, QWidget* parent, PropertyPageFields::Writer writer)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PropertyPageDialog"));
    page_ = new PropertyPage1(this);
    page_->SetWriter(std::move(writer));
    setWindowTitle(page_->windowTitle());
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(page_);
    layout->addWidget(buttons_);

    QPushButton* apply = buttons_->button(QDialogButtonBox::Apply);
    // Starts disabled; after this, only the page's ChangedChanged signal switches it on and off.
    apply->setEnabled(false);
    connect(page_, &PropertyPage1::ChangedChanged, apply, &QPushButton::setEnabled);
    connect(apply, &QPushButton::clicked, this, &PropertyPageDialog::Apply);
    connect(buttons_, &QDialogButtonBox::accepted, this, &PropertyPageDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &PropertyPageDialog::reject);

    // The control is set as the selection before the page is told the selection changed, so the
    // page has a control to read when it reacts.
    page_->SetSelectedControls({&control});
    page_->PropertyPage_SelectionChanged();
}

PropertyPageDialog* PropertyPageDialog::Open(QObject& control, QWidget* parent, PropertyPageFields::Writer writer)
{
    auto* dialog = new PropertyPageDialog(control, parent, std::move(writer));
    // The pointer returned to the caller dangles once the dialog closes, because the dialog
    // deletes itself then.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

bool PropertyPageDialog::Apply() { return page_->PropertyPage_ApplyChanges(); }

void PropertyPageDialog::accept()
{
    if (page_->Changed() && !Apply())
        return;
    QDialog::accept();
}

} // namespace quorvel
