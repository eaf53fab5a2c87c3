#pragma once

#include <QtDesigner/QExtensionFactory>

class QDesignerFormEditorInterface;

namespace quorvel {

// Gives each trend control on a form its task-menu entry; Designer asks for it by interface id.
class GraphOCXTaskMenuFactory : public QExtensionFactory {
    Q_OBJECT

public:
    GraphOCXTaskMenuFactory(QDesignerFormEditorInterface* core, QExtensionManager* parent);

protected:
    QObject* createExtension(QObject* object, const QString& iid, QObject* parent) const override;

private:
    QDesignerFormEditorInterface* core_;
};

} // namespace quorvel
