#include "ControlFixture.h"

#include "control/VariantArray.h"

#include <cmath>
#include <limits>

using namespace quorvel;

namespace {
constexpr double kInf = std::numeric_limits<double>::infinity();
} // namespace

// A number that a float cannot hold was read as an infinity and trended as "inf" (found by fuzz_value_text:
// eight bytes read as a double beyond the float range). It is refused, as a text that is not a number is.
TEST(VariantArray, NumbersBeyondTheFloatRangeAreNotNumbers)
{
    struct Case { const char* text; bool number; float value; };
    const Case cases[] = {
        {"12.5", true, 12.5f},
        {" -3e38 ", true, -3e38f},
        {"3.4028234e38", true, std::numeric_limits<float>::max()},
        {"1e-50", true, 0.0f}, // too small for a float: it is zero, which is representable
        {"1e39", false, 0},
        {"-1e39", false, 0},
        {"1e308", false, 0},
        {"1e309", false, 0},
        {"inf", false, 0},
        {"nan", false, 0},
    };
    for (const Case& c : cases) {
        float out = -1.0f;
        EXPECT_EQ(VariantArray::ParseNumber(QString::fromLatin1(c.text), out), c.number) << c.text;
        if (c.number) {
            EXPECT_EQ(out, c.value) << c.text;
        }
        float read = -1.0f;
        EXPECT_EQ(VariantArray::ReadNumber(QString::fromLatin1(c.text), read) == VariantArray::Element::Number,
                  c.number)
            << c.text;
    }

    struct Held { double value; VariantArray::Element element; };
    const Held held[] = {
        {1e38, VariantArray::Element::Number},       {1e40, VariantArray::Element::NotNumeric},
        {-1e40, VariantArray::Element::NotNumeric},  {kInf, VariantArray::Element::NotNumeric},
        {-kInf, VariantArray::Element::NotNumeric},  {std::nan(""), VariantArray::Element::NotNumeric},
    };
    for (const Held& h : held) {
        float read = 0.0f;
        EXPECT_EQ(VariantArray::ReadNumber(QVariant(h.value), read), h.element) << h.value;
    }
}

// Through the control: what is out of a float's range is stored as the control's NaN, never as infinity.
TEST_F(ControlTest, PushedNumbersBeyondTheFloatRangeAreStoredAsNaN)
{
    Set("NumTags", 4);
    EXPECT_TRUE(control->PutValueStrings(QStringList{"1e39", "-1e39", "inf", "7.25"}));
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_TRUE(std::isnan(control->CurrentValues()[slot])) << slot;
    EXPECT_FLOAT_EQ(control->CurrentValues()[3], 7.25f);

    EXPECT_TRUE(control->PutValuesVar(QVariantList{1e40, -kInf, kInf, 2.5}));
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_TRUE(std::isnan(control->CurrentValues()[slot])) << slot;
    EXPECT_FLOAT_EQ(control->CurrentValues()[3], 2.5f);
}
