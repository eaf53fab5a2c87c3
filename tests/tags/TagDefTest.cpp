/*
 * Tests TagDef's own rules: Span derived from the limits and kept above zero, decimals clamped to
 * 0 to 4, and how the name and the validity flag affect the other fields.
 */
#include "tags/TagDef.h"

#include <gtest/gtest.h>

using namespace quorvel;

TEST(TagDef, SpanNeverFallsToZeroOrBelow)
{
    struct Case { float lo; float hi; float span; };
    // A range of 50 to 50 or 20 to 10 gives a span of 0.001, not 0 or -10. The limits themselves
    // are not swapped.
    const Case cases[] = {{0, 100, 100}, {50, 50, 0.001f}, {20, 10, 0.001f}, {-10, 30, 40}};
    for (const Case& c : cases) {
        TagDef tag;
        tag.SetEULO(c.lo);
        tag.SetEUHI(c.hi);
        EXPECT_FLOAT_EQ(tag.Span(), c.span) << c.lo << ".." << c.hi;
        EXPECT_FLOAT_EQ(tag.EULO(), c.lo); // both limits are kept as given
        EXPECT_FLOAT_EQ(tag.EUHI(), c.hi);
    }
}

TEST(TagDef, DecimalsAreClampedToZeroToFour)
{
    TagDef tag;
    tag.SetNumDecimals(-3);
    EXPECT_EQ(tag.NumDecimals(), 0);
    tag.SetNumDecimals(9);
    EXPECT_EQ(tag.NumDecimals(), 4);
    tag.SetNumDecimals(2);
    EXPECT_EQ(tag.NumDecimals(), 2);
}

TEST(TagDef, EmptyNameInvalidatesButKeepsDescriptionAndRange)
{
    TagDef tag;
    // A new tag with no name or parameter reports "." as its tag parameter.
    EXPECT_EQ(tag.TagParameter(), ".");
    tag.SetName("FIC101");
    tag.SetParameter("PV");
    tag.SetDesc("Feed flow");
    tag.SetEuDesc("m3/h");
    tag.SetEUHI(200);
    EXPECT_TRUE(tag.IsValidTag());
    EXPECT_EQ(tag.TagParameter(), "FIC101.PV");

    // Emptying the name also empties the parameter and makes the tag invalid. The description,
    // units text and range stay.
    tag.SetName("");
    EXPECT_FALSE(tag.IsValidTag());
    EXPECT_EQ(tag.Parameter(), "");
    EXPECT_EQ(tag.Desc(), "Feed flow");
    EXPECT_EQ(tag.EuDesc(), "m3/h");
    EXPECT_FLOAT_EQ(tag.EUHI(), 200);
}

TEST(TagDef, MarkingInvalidEmptiesTheDefinition)
{
    TagDef tag;
    tag.SetName("TIC310");
    tag.SetParameter("SP");
    tag.SetDesc("Reactor temperature");
    tag.SetEuDesc("degC");
    tag.SetEULO(20);
    tag.SetEUHI(400);
    // Clearing the flag resets every field: texts empty and range back to 0 to 100.
    tag.SetIsValidTag(false);
    EXPECT_EQ(tag.Name(), "");
    EXPECT_EQ(tag.Parameter(), "");
    EXPECT_EQ(tag.Desc(), "");
    EXPECT_EQ(tag.EuDesc(), "");
    EXPECT_FLOAT_EQ(tag.EULO(), 0);
    EXPECT_FLOAT_EQ(tag.EUHI(), 100);
    EXPECT_FLOAT_EQ(tag.Span(), 100);
    // Setting it true only stores the flag.
    tag.SetIsValidTag(true);
    EXPECT_TRUE(tag.IsValidTag());
    EXPECT_EQ(tag.TagParameter(), ".");
}
