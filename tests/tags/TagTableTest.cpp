/*
 * Tests TagTable, which holds one TagDef per slot, parented to the QObject given at construction.
 * It also keeps the count of slots in use (1 to 4) and which slots are selected and on the right
 * axis. The fixture calls CreateTags before each test. Define writes "NAME.PV" through
 * SetTagParameter, so the name is split as the table splits it, and then sets the range. Counts
 * and reselection are read back only after the calls the table needs, such as RecountValidTags.
 */
#include "tags/TagDef.h"
#include "tags/TagTable.h"

#include <gtest/gtest.h>

#include <QObject>

using namespace quorvel;

namespace {

class TagTableTest : public ::testing::Test {
protected:
    // The value given to CreateTags comes back as the colour index: slot 0 gets 22 and each later
    // slot one less.
    TagTableTest() { table.CreateTags(22); }

    // Slot `slot` holds "NAME.PV" with that range.
    void Define(int slot, const QString& name, float lo = 0.0f, float hi = 100.0f)
    {
        table.SetTagParameter(slot, name + QStringLiteral(".PV"));
        table.Tag(slot)->SetEULO(lo);
        table.Tag(slot)->SetEUHI(hi);
    }

    // owner is declared before table, so it is built first and destroyed last; the definitions it
    // parents outlive the table's use of them.
    QObject owner;
    TagTable table{&owner};
};

TEST_F(TagTableTest, FreshTableHasFourDefinitionsOwnedByTheControlAndDefaultColours)
{
    for (int slot = 0; slot < kTagSlots; ++slot) {
        ASSERT_NE(table.Tag(slot), nullptr);
        EXPECT_EQ(table.Tag(slot)->parent(), &owner) << "a script handed Point(i) must never own it";
        EXPECT_EQ(table.TraceColourIndex(slot), 22 - slot);
    }
    // Slot indexes outside 0 to kTagSlots-1 give null rather than failing.
    EXPECT_EQ(table.Tag(-1), nullptr);
    EXPECT_EQ(table.Tag(kTagSlots), nullptr);
    EXPECT_EQ(table.NumTags(), 0);
    // DeleteTags leaves owner with no children, so the definitions are freed and not just
    // forgotten.
    table.DeleteTags();
    EXPECT_EQ(table.Tag(0), nullptr);
    EXPECT_TRUE(owner.children().isEmpty());
}

TEST_F(TagTableTest, NumTagsTakesOneToFourAndOnlyAChange)
{
    // SetNumTags reports true only for a value in 1 to 4 that differs from the current one.
    // Repeating 1 and out-of-range values both return false and change nothing.
    EXPECT_TRUE(table.SetNumTags(1));
    EXPECT_FALSE(table.SetNumTags(1));
    for (int refused : {0, -1, 5, 100})
        EXPECT_FALSE(table.SetNumTags(refused)) << refused;
    EXPECT_EQ(table.NumTags(), 1);
    EXPECT_TRUE(table.SetNumTags(4));
    // With four tags in use, InUse is true for 4 and false for 0 and 5.
    EXPECT_TRUE(table.InUse(4));
    EXPECT_FALSE(table.InUse(0));
    EXPECT_FALSE(table.InUse(5));
}

TEST_F(TagTableTest, TagParameterNamesAPointOnlyWithTextOnBothSidesOfTheFirstDot)
{
    struct Case {
        const char* text;
        bool valid;
        const char* name;
        const char* parameter;
    };
    // The text is split at the first dot only, so "A.B.C" gives name "A" and parameter "B.C". An
    // empty side leaves the tag invalid with both fields empty.
    const Case cases[] = {{"FIC101.PV", true, "FIC101", "PV"},
                          {"A.B.C", true, "A", "B.C"},
                          {"FIC101", false, "", ""},
                          {".PV", false, "", ""},
                          {"FIC101.", false, "", ""},
                          {"", false, "", ""}};
    for (const Case& c : cases) {
        // The slots are created again for each case, so slot 0 starts fresh rather than keeping
        // the previous case's tag.
        table.CreateTags(22);
        table.SetTagParameter(0, QString::fromLatin1(c.text));
        const TagDef* tag = table.Tag(0);
        EXPECT_EQ(tag->IsValidTag(), c.valid) << c.text;
        EXPECT_EQ(tag->Name(), QString::fromLatin1(c.name)) << c.text;
        EXPECT_EQ(tag->Parameter(), QString::fromLatin1(c.parameter)) << c.text;
    }
}

TEST_F(TagTableTest, ValidCountCoversOnlyTheSlotsInUse)
{
    Define(0, QStringLiteral("A"));
    Define(1, QStringLiteral("B"));
    Define(3, QStringLiteral("D"));
    table.SetNumTags(2);
    // The count is read only after RecountValidTags. Slot 3 is defined but counts only once four
    // slots are in use: 2, then 3.
    table.RecountValidTags();
    EXPECT_EQ(table.ValidTagCount(), 2);
    table.SetNumTags(4);
    table.RecountValidTags();
    EXPECT_EQ(table.ValidTagCount(), 3);
}

TEST_F(TagTableTest, ClearingTheAxisTagsHandsTheAxesToTheFirstAndLastTagsLeft)
{
    Define(0, QStringLiteral("A"));
    Define(1, QStringLiteral("B"));
    Define(2, QStringLiteral("C"));
    table.SetNumTags(3);
    table.SetSelectedTag(1);
    table.SetRightAxisTag(1);

    // Slot 1 was both selected and on the right axis. Clearing it moves the selection to the first
    // valid tag left (0) and the right axis to the last (2).
    const TagTable::Reselection moved = table.ClearTag(1);

    EXPECT_FALSE(table.Tag(1)->IsValidTag());
    EXPECT_EQ(moved.selected, 0);
    EXPECT_EQ(moved.rightAxis, 2);
    EXPECT_EQ(table.ValidTagCount(), 2);
}

TEST_F(TagTableTest, ClearingAnotherTagMovesNoAxisAndTheLastTagLeavesNoneToMoveTo)
{
    Define(0, QStringLiteral("A"));
    Define(1, QStringLiteral("B"));
    table.SetNumTags(2);
    table.SetSelectedTag(0);
    table.SetRightAxisTag(0);

    // -1 means nothing moves. Clearing slot 1 leaves the selection and axis held by slot 0 alone;
    // clearing slot 0 then leaves no valid tag to move to.
    TagTable::Reselection moved = table.ClearTag(1);
    EXPECT_EQ(moved.selected, -1);
    EXPECT_EQ(moved.rightAxis, -1);

    moved = table.ClearTag(0);
    EXPECT_EQ(moved.selected, -1);
    EXPECT_EQ(moved.rightAxis, -1);
    EXPECT_EQ(table.ValidTagCount(), 0);
}

TEST_F(TagTableTest, NormaliseRangesSwapsReversedRangesAndLeavesRightRangesAndEqualLimits)
{
    Define(0, QStringLiteral("A"), 10.0f, 20.0f);
    Define(1, QStringLiteral("B"), 50.0f, 50.0f);
    Define(2, QStringLiteral("C"), 5.0f, -5.0f);
    table.SetNumTags(3);
    // Only the reversed range of slot 2 is swapped, to -5 to 5. The equal limits of slot 1 stay as
    // they are, with Span still giving 0.001.
    table.NormaliseRanges();
    EXPECT_FLOAT_EQ(table.Tag(0)->EULO(), 10.0f);
    EXPECT_FLOAT_EQ(table.Tag(0)->EUHI(), 20.0f);
    EXPECT_FLOAT_EQ(table.Tag(1)->EULO(), 50.0f);
    EXPECT_FLOAT_EQ(table.Tag(1)->EUHI(), 50.0f);
    EXPECT_FLOAT_EQ(table.Tag(1)->Span(), 0.001f);
    EXPECT_FLOAT_EQ(table.Tag(2)->EULO(), -5.0f);
    EXPECT_FLOAT_EQ(table.Tag(2)->EUHI(), 5.0f);
    EXPECT_FLOAT_EQ(table.Tag(2)->Span(), 10.0f);
}

} // namespace
