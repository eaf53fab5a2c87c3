#include "TrendWindow.h"

#include "control/GraphOCX.h"
#include "control/PropertyPageDialog.h"

#include <QMenuBar>

namespace quorvel {

TrendWindow::TrendWindow(GraphOCX& control, QWidget* parent)
    : QMainWindow(parent)
    , control_(control)
{
    setObjectName(QStringLiteral("TrendWindow"));
    setWindowTitle(control.windowTitle());
    QMenu* controlMenu = menuBar()->addMenu(QStringLiteral("&Control"));
    QAction* properties = controlMenu->addAction(QString::fromUtf8(kPropertiesText), this, &TrendWindow::OpenPropertyPage);
    properties->setObjectName(QStringLiteral("actionProperties"));

    // The window grows by the menu bar, so the control keeps the size it was given.
    const QSize controlSize = control.size();
    setCentralWidget(&control);
    resize(controlSize.width(), controlSize.height() + menuBar()->sizeHint().height());
}

TrendWindow::~TrendWindow()
{
    // The control is not the window's to delete.
    if (centralWidget() == &control_)
        takeCentralWidget()->setParent(nullptr);
}

void TrendWindow::OpenPropertyPage() { PropertyPageDialog::Open(control_, this); }

} // namespace quorvel
