#pragma once

#include "control/PropertyPageFields.h"

#include <QDialog>

class QDialogButtonBox;
class QObject;

namespace quorvel {

class PropertyPage1;

// The frame a host puts around the property page: OK, Cancel and Apply, with Apply offered only while
// the page is changed, as a form designer's property sheet does. The dialog is what the container's
// menu and the Qt Designer task menu open; the page itself knows nothing of buttons.
class PropertyPageDialog : public QDialog {
    Q_OBJECT

public:
    PropertyPageDialog(QObject& control, QWidget* parent = nullptr,
                       PropertyPageFields::Writer writer = PropertyPageFields::WriteProperty);

    // Opens a dialog on `control` without blocking (window-modal over `parent`); it deletes itself when
    // closed. The page is loaded from the control before it shows.
    static PropertyPageDialog* Open(QObject& control, QWidget* parent = nullptr,
                                    PropertyPageFields::Writer writer = PropertyPageFields::WriteProperty);

    PropertyPage1& Page() const { return *page_; }

public slots:
    // Apply: false (and the dialog stays) when the page stopped at a field.
    bool Apply();
    // OK: applies a changed page and closes only when that went through, so a stopped apply is never
    // closed away unseen.
    void accept() override;

private:
    PropertyPage1* page_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
};

} // namespace quorvel
