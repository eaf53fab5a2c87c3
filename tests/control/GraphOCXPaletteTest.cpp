#include "ControlFixture.h"

#include "chart/ChartPalette.h"
#include "chart/ColourScience.h"
#include "common/Colour.h"
#include "display/ValueBox.h"

#include <QApplication>

using namespace quorvel;

// The default colours as the running control shows them: the four trace colours on the chart, the legend
// and the value boxes, digits readable on their faces, and the stored colour properties unchanged.
class Palette : public ControlTest {
protected:
    void DefineFourTags()
    {
        control->SetNumTags(4);
        const char* tags[] = {"FIC101.PV", "LIC205.PV", "PIC120.PV", "TIC310.PV"};
        for (int i = 0; i < 4; ++i)
            control->SetTagParameter(i + 1, QString::fromLatin1(tags[i]));
        Connect();
        control->DefineTags();
        control->show();
        QApplication::processEvents();
    }
    ValueBox* Box(int slot) { return qobject_cast<ValueBox*>(Children().txtValue[slot]); }
    static QColor Digits(ValueBox* box) { return box->palette().color(QPalette::Text); }
    static QColor Face(ValueBox* box) { return box->palette().color(QPalette::Base); }
};

TEST_F(Palette, DefaultTracesDrawInTheMeasuredColoursWithReadableDigits)
{
    DefineFourTags();
    const ChartPalette& palette = control->Chart().Palette();
    for (int slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(slot);
        const std::uint32_t colour = palette.ColourOf(ChartPalette::TraceDefault(slot));
        EXPECT_EQ(static_cast<std::uint32_t>(control->TraceColour(slot + 1)), colour);
        EXPECT_EQ(control->Chart().Model().Trace(slot + 1).colour, ChartPalette::TraceDefault(slot));
        ValueBox* box = Box(slot);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(Digits(box), Colour::ToQColor(colour));
        EXPECT_EQ(Face(box), QColor(Qt::black));
        EXPECT_GE(ColourScience::Contrast(Digits(box), Face(box)), 4.5);
    }
    // The plot colours a stored file holds keep their described defaults.
    EXPECT_EQ(Get("GraphBackColour").toInt(), 0);
    EXPECT_EQ(Get("GraphFrameColour").toInt(), 0x808080);
    EXPECT_EQ(Get("GraphGridColour").toInt(), 0x202020);
}

TEST_F(Palette, AHostColourKeepsItsDigitsAndGetsTheFaceTheyReadOn)
{
    DefineFourTags();
    struct Case {
        std::uint32_t colour;
        QColor face;
    };
    // Navy and maroon read on white; yellow and pale green on black.
    const Case cases[] = {{Colour::Rgb(0, 0, 128), Qt::white},
                          {Colour::Rgb(128, 0, 0), Qt::white},
                          {Colour::Rgb(255, 255, 0), Qt::black},
                          {Colour::Rgb(152, 251, 152), Qt::black}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.colour);
        control->SetTraceColour(2, static_cast<int>(k.colour));
        ValueBox* box = Box(1);
        const QColor shown = Colour::ToQColor(static_cast<std::uint32_t>(control->TraceColour(2)));
        EXPECT_EQ(Digits(box), shown);
        EXPECT_EQ(Face(box), k.face);
        EXPECT_GE(ColourScience::Contrast(Digits(box), Face(box)), 4.5);
    }
}
