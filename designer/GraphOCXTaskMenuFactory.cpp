/*
 * Makes the task-menu extension Designer asks for: only for the task-menu interface id and only
 * for trend controls, each new menu sharing the form editor this factory was given.
 */
#include "GraphOCXTaskMenuFactory.h"

#include "GraphOCXTaskMenu.h"
#include "control/GraphOCX.h"

#include <QtDesigner/QExtensionManager>

namespace quorvel {

GraphOCXTaskMenuFactory::GraphOCXTaskMenuFactory(QDesignerFormEditorInterface* core, QExtensionManager* parent)
    : QExtensionFactory(parent)
    , core_(core)
{
}

QObject* GraphOCXTaskMenuFactory::createExtension(QObject* object, const QString& iid, QObject* parent) const
{
    if (iid != Q_TYPEID(QDesignerTaskMenuExtension))
        return nullptr;
    // An object that is not a GraphOCX gets no menu: the failed cast returns null.
    auto* control = qobject_cast<GraphOCX*>(object);
    return control ? new GraphOCXTaskMenu(control, core_, parent) : nullptr;
}

} // namespace quorvel
