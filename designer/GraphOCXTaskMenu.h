#pragma once

#include <QObject>
#include <QPointer>
#include <QtDesigner/QDesignerTaskMenuExtension>

class QAction;
class QDesignerFormEditorInterface;
class QWidget;

namespace quorvel {

// The control's entry in Designer's task menu (right click on the control, or a double click):
// "Properties…" opens the property page on that control. The page's changes are recorded on the form,
// so they are saved with it.
class GraphOCXTaskMenu : public QObject, public QDesignerTaskMenuExtension {
    Q_OBJECT
    Q_INTERFACES(QDesignerTaskMenuExtension)

public:
    static constexpr const char* kPropertiesText = "Properties…";

    GraphOCXTaskMenu(QWidget* control, QDesignerFormEditorInterface* core, QObject* parent);

    QAction* preferredEditAction() const override;
    QList<QAction*> taskActions() const override;

private slots:
    void OpenPropertyPage();

private:
    QPointer<QWidget> control_;
    QDesignerFormEditorInterface* core_;
    QAction* properties_;
};

} // namespace quorvel
