#include "sources/ContentHandlerImpl.h"
#include "sources/WebAnswerParser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace quorvel;

namespace {

// A handler fed the whole answer at once, or in pieces of `pieceSize` bytes as a transfer delivers it.
struct Parsed {
    ContentHandlerImpl handler;
    bool ok = false;
    QString error;

    explicit Parsed(const std::string& answer, std::size_t pieceSize = 0, qint64 maxRecords = kMaxFetchRows)
        : handler(maxRecords)
    {
        WebAnswerParser parser(handler);
        const std::size_t step = pieceSize == 0 ? answer.size() : pieceSize;
        bool fed = true;
        for (std::size_t at = 0; fed && at < answer.size(); at += step)
            fed = parser.Feed(std::string_view(answer).substr(at, step));
        ok = fed && parser.Finish();
        error = parser.Error();
    }
};

std::string Answer(const std::string& records, int numTags = 2, const std::string& numRecords = "3")
{
    return "<?xml version=\"1.0\"?>\n<WebHistory>\n<Tags NumTags=\"" + std::to_string(numTags)
           + "\"><Tag>FIC101.PV</Tag></Tags>\n<History NumRecords=\"" + numRecords + "\">\n" + records
           + "</History>\n</WebHistory>\n";
}

const std::string kThree = "<Rec V1=\"1.5\" V2=\"-2\">2026-12-05 10:00:00</Rec>\n"
                           "<Rec V1=\"2.5\" V2=\"3e1\">2026-12-05T10:00:15</Rec>\n"
                           "<Rec V1=\"3.5\" V2=\"4\">2026-12-05 10:00:30</Rec>\n";

TEST(WebAnswer, ThreeAnnouncedRecordsGiveExactlyThree)
{
    const Parsed p(Answer(kThree));
    ASSERT_TRUE(p.ok) << p.error.toStdString();
    EXPECT_EQ(p.handler.NumSamples(), 3);
    EXPECT_EQ(p.handler.TagCount(), 2);
    const auto second = p.handler.HistoryData(1);
    EXPECT_FLOAT_EQ(second[0], 2.5f);
    EXPECT_FLOAT_EQ(second[1], 30.0f);
    // Beyond the answer's tags, 0.
    EXPECT_EQ(second[2], 0.0f);
    EXPECT_EQ(second[3], 0.0f);
    EXPECT_EQ(p.handler.HistoryTimestamp(1), Date::FromParts(2026, 12, 5, 10, 0, 15));
    // Outside the records: NaN for the answer's tags, time 0.
    const auto outside = p.handler.HistoryData(3);
    EXPECT_TRUE(std::isnan(outside[0]) && std::isnan(outside[1]));
    EXPECT_EQ(outside[2], 0.0f);
    EXPECT_EQ(p.handler.HistoryTimestamp(-1), Date(0.0));
}

// The parser splits text where a piece ends: a record's time fed a byte at a time reads the same.
TEST(WebAnswer, PiecesOfAnyLengthReadTheSame)
{
    for (const std::size_t piece : {1u, 2u, 7u, 64u}) {
        const Parsed p(Answer(kThree), piece);
        ASSERT_TRUE(p.ok) << piece << ": " << p.error.toStdString();
        ASSERT_EQ(p.handler.NumSamples(), 3);
        EXPECT_EQ(p.handler.HistoryTimestamp(2), Date::FromParts(2026, 12, 5, 10, 0, 30)) << piece;
        EXPECT_FLOAT_EQ(p.handler.HistoryData(2)[1], 4.0f) << piece;
    }
}

TEST(WebAnswer, RecordTextAndAttributeEdges)
{
    const std::string records =
        // Fewer values than tags: the missing one stays 0.
        "<Rec V1=\"7\">2026-12-05 10:00:00</Rec>"
        // Line ends inside the time are dropped, as are blanks around it.
        "<Rec V1=\"8\" V2=\"9\">\r\n  2026-12-05\r\n 10:00:15\n</Rec>"
        // No text, or only line ends: the time stays at the date origin.
        "<Rec V1=\"1\" V2=\"2\">\r\n</Rec>";
    const Parsed p(Answer(records));
    ASSERT_TRUE(p.ok) << p.error.toStdString();
    ASSERT_EQ(p.handler.NumSamples(), 3);
    EXPECT_FLOAT_EQ(p.handler.HistoryData(0)[0], 7.0f);
    EXPECT_EQ(p.handler.HistoryData(0)[1], 0.0f);
    EXPECT_EQ(p.handler.HistoryTimestamp(1), Date::FromParts(2026, 12, 5, 10, 0, 15));
    EXPECT_EQ(p.handler.HistoryTimestamp(2), Date(0.0));
}

TEST(WebAnswer, FewerRecordsThanAnnouncedAreWhatThereIs)
{
    const Parsed p(Answer(kThree, 2, "10"));
    ASSERT_TRUE(p.ok) << p.error.toStdString();
    EXPECT_EQ(p.handler.NumSamples(), 3);
    EXPECT_EQ(p.handler.AnnouncedRecords(), 10);
}

// Names are compared by local name; namespace declarations are not attributes, so NumRecords still comes
// first; a second Tags or History is passed over, and unknown elements are ignored.
TEST(WebAnswer, LocalNamesRepeatsAndUnknownElements)
{
    const std::string answer =
        "<h:Root xmlns:h=\"urn:h\"><h:Tags NumTags=\"1\"/><h:Tags NumTags=\"3\"/><Other a=\"b\">x</Other>"
        "<h:History xmlns=\"urn:d\" NumRecords=\"2\"><h:Rec V=\"5\">2026-12-05 10:00:00</h:Rec>"
        "</h:History><History NumRecords=\"9\"/><Rec V=\"6\">2026-12-05 10:00:15<b>2000-01-01</b></Rec></h:Root>";
    const Parsed p(answer);
    ASSERT_TRUE(p.ok) << p.error.toStdString();
    EXPECT_EQ(p.handler.TagCount(), 1);
    EXPECT_EQ(p.handler.AnnouncedRecords(), 2);
    ASSERT_EQ(p.handler.NumSamples(), 2);
    EXPECT_FLOAT_EQ(p.handler.HistoryData(1)[0], 6.0f);
    // Text after an element nested in a record is not the record's.
    EXPECT_EQ(p.handler.HistoryTimestamp(1), Date::FromParts(2026, 12, 5, 10, 0, 15));
}

struct Refusal {
    const char* name;
    std::string answer;
    const char* says;
};

class RefusedAnswer : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedAnswer, SaysWhyAndWhere)
{
    const Refusal& r = GetParam();
    // Whole, and byte by byte: the verdict does not depend on where the pieces end.
    for (const std::size_t piece : {std::size_t{0}, std::size_t{1}}) {
        const Parsed p(r.answer, piece);
        EXPECT_FALSE(p.ok) << r.name;
        EXPECT_TRUE(p.error.contains(QString::fromUtf8(r.says))) << r.name << ": " << p.error.toStdString();
        EXPECT_TRUE(p.error.contains(QStringLiteral("line ")) || p.error.contains(QStringLiteral("no History")))
            << r.name << ": " << p.error.toStdString();
    }
}

// The billion laughs: ten levels of ten references each, a thousand million "lol"s.
std::string Bomb()
{
    std::string dtd = "<?xml version=\"1.0\"?>\n<!DOCTYPE WebHistory [\n<!ENTITY lol0 \"lol\">\n";
    for (int level = 1; level <= 9; ++level) {
        dtd += "<!ENTITY lol" + std::to_string(level) + " \"";
        for (int k = 0; k < 10; ++k)
            dtd += "&lol" + std::to_string(level - 1) + ";";
        dtd += "\">\n";
    }
    return dtd + "]>\n<WebHistory><Tags NumTags=\"1\"/><History NumRecords=\"1\"><Rec V=\"1\">&lol9;</Rec>"
                 "</History></WebHistory>";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, RefusedAnswer,
    ::testing::Values(
        Refusal{"NotANumber", Answer("<Rec V1=\"12,5x\" V2=\"1\">2026-12-05 10:00:00</Rec>", 2, "1"),
                "Record 1, value 1: \"12,5x\" is not a number"},
        Refusal{"EmptyValue", Answer("<Rec V1=\"\">2026-12-05 10:00:00</Rec>", 2, "1"), "is not a number"},
        Refusal{"MoreRecordsThanAnnounced", Answer(kThree, 2, "2"), "Record 3 is more than the 2 announced"},
        Refusal{"MoreValuesThanTags", Answer("<Rec A=\"1\" B=\"2\" C=\"3\">2026-12-05 10:00:00</Rec>", 2, "1"),
                "Record 1 has 3 values for 2 tags"},
        Refusal{"UnreadableTime", Answer("<Rec V1=\"1\">yesterday</Rec>", 2, "1"),
                "Record 1: the time \"yesterday\" cannot be read"},
        Refusal{"HugeCount", Answer(kThree, 2, "2147483647"), "NumRecords 2147483647 is more than the 1000000"},
        Refusal{"NegativeCount", Answer(kThree, 2, "-1"), "NumRecords -1 is negative"},
        Refusal{"CountNotANumber", Answer(kThree, 2, "3.0"), "NumRecords \"3.0\" is not a whole number"},
        Refusal{"NoTags", Answer(kThree, 0), "NumTags 0 is outside 1 to 4"},
        Refusal{"FiveTags", Answer(kThree, 5), "NumTags 5 is outside 1 to 4"},
        Refusal{"NoCountAttribute", "<R><History X=\"1\" NumRecords=\"1\"/></R>", "History does not give NumRecords"},
        Refusal{"RecordBeforeHistory", "<R><Rec V=\"1\">2026-12-05 10:00:00</Rec><History NumRecords=\"1\"/></R>",
                "Record 1 comes before History"},
        Refusal{"RecordInRecord", Answer("<Rec V1=\"1\"><Rec V1=\"2\"/></Rec>", 2, "3"), "inside another record"},
        Refusal{"TagsAfterHistory", "<R><History NumRecords=\"0\"/><Tags NumTags=\"2\"/></R>", "Tags comes after History"},
        Refusal{"NoHistory", "<Error>Tag not found</Error>", "The answer has no History"},
        Refusal{"Truncated", Answer(kThree).substr(0, 150), "not well-formed XML"},
        Refusal{"HtmlErrorPage",
                "<!DOCTYPE html>\n<html><head><title>502</title></head><body><p>Bad gateway<br></body></html>",
                "document type declaration"},
        Refusal{"HtmlWithoutDoctype", "<html><body><p>Bad gateway<br></body></html>", "not well-formed XML: mismatched tag"},
        Refusal{"EntityBomb", Bomb(), "document type declaration"},
        Refusal{"Empty", "", "not well-formed XML: no element found"},
        Refusal{"LongTime", Answer("<Rec V1=\"1\">" + std::string(300, '1') + "</Rec>", 2, "1"), "longer than 256"}),
    [](const ::testing::TestParamInfo<Refusal>& param) { return std::string(param.param.name); });

// NumRecords is a promise, never a size: a count at the cap with three records costs three records.
TEST(WebAnswer, TheCapIsTheHandlersToSet)
{
    const Parsed atCap(Answer(kThree, 2, "5"), 0, 5);
    EXPECT_TRUE(atCap.ok) << atCap.error.toStdString();
    const Parsed overCap(Answer(kThree, 2, "6"), 0, 5);
    EXPECT_FALSE(overCap.ok);
    EXPECT_TRUE(overCap.error.contains(QStringLiteral("NumRecords 6 is more than the 5 records"))) << overCap.error.toStdString();
}

} // namespace
