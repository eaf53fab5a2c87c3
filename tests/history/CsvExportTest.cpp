#include "common/Clock.h"
#include "common/Nan.h"
#include "history/CsvExport.h"
#include "history/HistBuffer.h"
#include "tags/TagDef.h"
#include "tags/TagTable.h"

#include <QObject>
#include <gtest/gtest.h>

using namespace quorvel;

namespace {

// Three tags, the middle one without a tag; five seconds of samples from 10:00:00, the flow missing at
// 10:00:02.
class CsvExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tags.CreateTags(22);
        tags.SetNumTags(3);
        tags.SetTagParameter(0, QStringLiteral("FIC101.PV"));
        tags.SetTagParameter(2, QStringLiteral("TIC310.SP"));
        tags.Tag(0)->SetIsValidTag(true);
        tags.Tag(2)->SetIsValidTag(true);
        tags.Tag(0)->SetEuDesc(QStringLiteral("m3/h"));
        tags.Tag(2)->SetEuDesc(QStringLiteral("deg \"C\", set"));
        history.SetNumTags(3);
        history.Initialise();
        for (int s = 0; s < 5; ++s) {
            const float flow = s == 2 ? Nan::Value() : 100.0f + static_cast<float>(s) + 0.25f;
            history.AddVal(std::vector<float>{flow, 7.0f, 1.0f / 3.0f + static_cast<float>(s)}, At(s));
        }
    }
    static Date At(int second) { return Date::FromParts(2026, 12, 5, 10, 0, second); }

    QObject owner;
    TagTable tags{&owner};
    HistBuffer history;
};

} // namespace

TEST_F(CsvExportTest, WritesTheRangeOldestFirstWithHeadingsAndEmptyCellsForGaps)
{
    const QString csv = CsvExport::Write(history, tags, At(1), At(3));
    const QStringList lines = csv.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4) << csv.toStdString();
    // The slot without a tag has no column; a unit with a comma and quotes is quoted, quotes doubled.
    EXPECT_EQ(lines[0], "Time,FIC101.PV [m3/h],\"TIC310.SP [deg \"\"C\"\", set]\"");
    EXPECT_EQ(lines[1], "2026-12-05T10:00:01,101.25,1.33333337");
    EXPECT_EQ(lines[2], "2026-12-05T10:00:02,,2.33333325");
    EXPECT_EQ(lines[3], "2026-12-05T10:00:03,103.25,3.33333325");
    // Nine significant digits read back as the same single.
    EXPECT_EQ(lines[1].section(u',', 2).toFloat(), 1.0f / 3.0f + 1.0f);
}

TEST_F(CsvExportTest, ARangeWithoutSamplesGivesTheHeadingsOnly)
{
    const QString csv = CsvExport::Write(history, tags, At(30), At(40));
    EXPECT_EQ(csv, "Time,FIC101.PV [m3/h],\"TIC310.SP [deg \"\"C\"\", set]\"\r\n");
}
