#include "sources/WebRequestAddress.h"

#include <gtest/gtest.h>

using namespace quorvel;

namespace {

const Date kEnd = Date::FromParts(2026, 12, 5, 9, 7, 3);

struct AddressCase {
    const char* name;
    QString base;
    QStringList tags;
    qint64 minutes;
    int interval;
    std::optional<Date> end;
    QString expected;
};

class Address : public ::testing::TestWithParam<AddressCase> {};

TEST_P(Address, IsBuiltAsTheServerReadsIt)
{
    const AddressCase& c = GetParam();
    EXPECT_EQ(WebRequestAddress::Build(c.base, c.tags, c.minutes, c.interval, c.end), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, Address,
    ::testing::Values(
        // The window of History with two tags: every part in order, the end two-digit day first.
        AddressCase{"HistoryTwoTags", "http://h/hist", {"FIC101.PV", "LIC205.SP"}, 30, 15, kEnd,
                    "http://h/hist?NumTags=2&Tag1=FIC101.PV&Tag2=LIC205.SP&HistoryWindow=30&SampleIntervalSec=15"
                    "&EndDateTime=05_Dec_2026_09:07:03"},
        // Real Time: the window ends at the server's present, so no end is sent.
        AddressCase{"RealTimeHasNoEnd", "http://h/hist", {"FIC101.PV"}, 60, 5, std::nullopt,
                    "http://h/hist?NumTags=1&Tag1=FIC101.PV&HistoryWindow=60&SampleIntervalSec=5"},
        // A slot without a tag still takes part, as "." (its tag parameter).
        AddressCase{"EmptySlotIsADot", "http://h/hist", {"FIC101.PV", "."}, 30, 15, std::nullopt,
                    "http://h/hist?NumTags=2&Tag1=FIC101.PV&Tag2=.&HistoryWindow=30&SampleIntervalSec=15"},
        // A slot with no text at all is left out but the later slots keep their numbers.
        AddressCase{"EmptyTextLeftOut", "http://h/hist", {"", "LIC205.PV"}, 30, 15, std::nullopt,
                    "http://h/hist?NumTags=1&Tag2=LIC205.PV&HistoryWindow=30&SampleIntervalSec=15"},
        // Characters that would end or change a value are encoded; the rest, "=" and "/" included, not.
        AddressCase{"MeaningfulCharactersEncoded", "http://h/hist", {"A&B C.P#V", "X%Y+Z=/.PV"}, 1, 1,
                    std::nullopt,
                    "http://h/hist?NumTags=2&Tag1=A%26B%20C.P%23V&Tag2=X%25Y%2BZ=/.PV&HistoryWindow=1"
                    "&SampleIntervalSec=1"},
        AddressCase{"BeyondAsciiAsUtf8", "http://h/hist", {QString::fromUtf8("T\xc3\xa9.PV\x01")}, 1, 1,
                    std::nullopt, "http://h/hist?NumTags=1&Tag1=T%C3%A9.PV%01&HistoryWindow=1&SampleIntervalSec=1"},
        // A base with a query of its own is continued.
        AddressCase{"BaseWithQuery", "http://h/hist?site=7", {"FIC101.PV"}, 30, 15, std::nullopt,
                    "http://h/hist?site=7&NumTags=1&Tag1=FIC101.PV&HistoryWindow=30&SampleIntervalSec=15"},
        AddressCase{"BaseEndingInQuestionMark", "http://h/hist?", {"FIC101.PV"}, 30, 15, std::nullopt,
                    "http://h/hist?NumTags=1&Tag1=FIC101.PV&HistoryWindow=30&SampleIntervalSec=15"}),
    [](const ::testing::TestParamInfo<AddressCase>& param) { return std::string(param.param.name); });

} // namespace
