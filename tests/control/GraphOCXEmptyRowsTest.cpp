#include "ControlFixture.h"

#include <QGroupBox>
#include <QMetaProperty>
#include <QSignalSpy>
#include <map>

using namespace quorvel;

// ChartFillsEmptyRows through the real control: by name, off by default and not stored, the chart taller
// with fewer tags while on, a change of NumTags laying the control out again, and off giving back exactly
// the described layout.
class EmptyRowsFill : public ControlTest {
protected:
    std::map<QString, QRect> Geometry()
    {
        std::map<QString, QRect> places;
        for (const QWidget* child : control->findChildren<QWidget*>())
            if (!child->objectName().isEmpty())
                places[child->objectName()] = child->geometry();
        return places;
    }
};

TEST_F(EmptyRowsFill, TheChartTakesTheEmptyRowsOnlyWhileTheOptionIsOn)
{
    const QMetaProperty property =
        control->metaObject()->property(control->metaObject()->indexOfProperty("ChartFillsEmptyRows"));
    ASSERT_TRUE(property.isValid());
    EXPECT_FALSE(property.isStored());
    EXPECT_FALSE(Get("ChartFillsEmptyRows").toBool());

    control->SetNumTags(1);
    control->show();
    ControlChildren& c = Children();
    const std::map<QString, QRect> described = Geometry();
    const QRect chart = c.flpGrf->geometry();
    const QRect nav = c.fraNav->geometry();
    const int rowTop = c.txtTag[0]->y();

    QSignalSpy changed(control.get(), &GraphOCX::ChartFillsEmptyRowsChanged);
    Set("ChartFillsEmptyRows", true);
    EXPECT_EQ(changed.count(), 1);
    const QRect filled = c.flpGrf->geometry();
    const int gain = filled.height() - chart.height();
    EXPECT_GT(gain, 20) << "pixels gained with three rows empty";
    EXPECT_EQ(filled.top(), chart.top());
    EXPECT_EQ(c.txtTag[0]->y(), rowTop + gain);
    EXPECT_EQ(c.fraNav->geometry(), nav);
    EXPECT_LE(filled.bottom(), nav.top());
    EXPECT_FALSE(c.txtEndTime->geometry().intersects(nav));
    EXPECT_LE(c.txtTag[0]->geometry().bottom(), control->height());

    // Another tag count lays out again: all four rows leave nothing to take.
    control->SetNumTags(3);
    const int threeTags = c.flpGrf->height();
    EXPECT_GT(threeTags, chart.height());
    EXPECT_LT(threeTags, filled.height());
    control->SetNumTags(4);
    EXPECT_EQ(c.flpGrf->geometry(), chart);

    // Off: every child exactly where the described layout puts it.
    control->SetNumTags(1);
    Set("ChartFillsEmptyRows", false);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(Geometry(), described);
    // And a later tag count no longer moves the chart.
    control->SetNumTags(2);
    EXPECT_EQ(c.flpGrf->geometry(), chart);
}
