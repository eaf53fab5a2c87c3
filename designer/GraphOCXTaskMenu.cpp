#include "GraphOCXTaskMenu.h"

#include "control/PropertyPageDialog.h"

#include <QAction>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QDesignerPropertyEditorInterface>
#include <QtDesigner/QDesignerPropertySheetExtension>
#include <QtDesigner/QExtensionManager>

namespace quorvel {

namespace {

// Writes through the control's setter, as anywhere, then tells the form when the property changed: the
// property sheet marks it changed (only changed properties are saved in the form file) and the property
// editor shows the value the control kept, which after a refused value is not the one typed. The page
// writes every field, so a property whose value stayed is left as the form had it.
bool WriteOnForm(QDesignerFormEditorInterface* core, QObject& control, const char* property, const QVariant& value)
{
    const QVariant before = control.property(property);
    if (!PropertyPageFields::WriteProperty(control, property, value))
        return false;
    const QVariant after = control.property(property);
    QDesignerFormWindowInterface* form = QDesignerFormWindowInterface::findFormWindow(&control);
    if (!core || !form || after == before)
        return true;
    const QString name = QString::fromLatin1(property);
    if (auto* sheet = qt_extension<QDesignerPropertySheetExtension*>(core->extensionManager(), &control)) {
        const int index = sheet->indexOf(name);
        if (index >= 0)
            sheet->setChanged(index, true);
    }
    if (QDesignerPropertyEditorInterface* editor = core->propertyEditor(); editor && editor->object() == &control)
        editor->setPropertyValue(name, after, true);
    form->setDirty(true);
    return true;
}

} // namespace

GraphOCXTaskMenu::GraphOCXTaskMenu(QWidget* control, QDesignerFormEditorInterface* core, QObject* parent)
    : QObject(parent)
    , control_(control)
    , core_(core)
    , properties_(new QAction(QString::fromUtf8(kPropertiesText), this))
{
    properties_->setObjectName(QStringLiteral("actionProperties"));
    connect(properties_, &QAction::triggered, this, &GraphOCXTaskMenu::OpenPropertyPage);
}

QAction* GraphOCXTaskMenu::preferredEditAction() const { return properties_; }

QList<QAction*> GraphOCXTaskMenu::taskActions() const { return {properties_}; }

void GraphOCXTaskMenu::OpenPropertyPage()
{
    if (!control_)
        return;
    QDesignerFormEditorInterface* core = core_;
    PropertyPageDialog::Open(*control_, control_->window(),
                             [core](QObject& control, const char* property, const QVariant& value) {
                                 return WriteOnForm(core, control, property, value);
                             });
}

} // namespace quorvel
