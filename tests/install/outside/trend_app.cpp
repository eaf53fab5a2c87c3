// Shows a trend control offscreen and prints what it holds, for the install test to read.
#include "control/GraphOCX.h"

#include <QApplication>
#include <QImage>
#include <QTextStream>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    quorvel::GraphOCX control;
    // The default properties are put in place first, and NumTags 2 is then set on top of them.
    control.UserControl_InitProperties();
    control.setProperty("NumTags", 2);
    control.resize(640, 360);
    control.show();
    // Processing pending events once lets the shown control lay out and paint before it is
    // grabbed.
    QApplication::processEvents();
    const QImage picture = control.grab().toImage();
    QTextStream(stdout) << "class " << control.metaObject()->className() << "\n"
                        << "NumTags " << control.property("NumTags").toInt() << "\n"
                        << "windows " << control.HistoryDefCount() << "\n"
                        << "HistoryWindow " << control.property("HistoryWindow").toString() << "\n"
                        << "picture " << picture.width() << "x" << picture.height() << "\n";
    // The exit code is 0 only when the control reports itself visible, so the install test can
    // check the status too.
    return control.isVisible() ? 0 : 1;
}
