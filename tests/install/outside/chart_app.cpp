// The chart library on its own: no control, no historian.
#include "chart/FlpGrf.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    quorvel::FlpGrf chart;
    chart.resize(320, 200);
    chart.show();
    QApplication::processEvents();
    QTextStream(stdout) << "chart " << chart.metaObject()->className() << " " << chart.width() << "x"
                        << chart.height() << "\n";
    return 0;
}
