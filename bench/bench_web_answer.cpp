// Handling a web history answer of 100,000 records of four tags from memory, as the control does with a
// received answer: expat in pieces of 16 KiB (what a transfer delivers), the answer handler with its
// checks, the value and date conversions, and the rows appended to a history buffer. Beside it, expat
// alone with empty handlers on the same bytes, the floor any handler stands on. The goal is the full
// handling within twice the empty-handler parse.
#include "common/Date.h"
#include "history/HistBuffer.h"
#include "sources/ContentHandlerImpl.h"
#include "sources/WebAnswerParser.h"

#include <benchmark/benchmark.h>
#include <expat.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

using namespace quorvel;

namespace {

constexpr int kRecords = 100'000;
constexpr int kTags = 4;
constexpr int kIntervalSec = 15;
// libcurl hands the body over in pieces of at most this many bytes.
constexpr std::size_t kPieceBytes = 16 * 1024;

// An answer as the reference server writes it: values in shortest form, ISO 8601 local times.
const std::string& Answer()
{
    static const std::string answer = [] {
        std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<WebHistory>\n <Tags NumTags=\"4\"/>\n"
                          " <History NumRecords=\"" + std::to_string(kRecords) + "\">\n";
        const Date start = Date::FromParts(2026, 12, 1, 0, 0, 0);
        std::array<char, 32> digits{};
        for (int r = 0; r < kRecords; ++r) {
            out += "  <Rec";
            for (int t = 0; t < kTags; ++t) {
                const float value = 50.0f + static_cast<float>((r * 7 + t * 13) % 1000) * 0.0371f;
                const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
                out += " V" + std::to_string(t + 1) + "=\"" + std::string(digits.data(), end) + "\"";
            }
            out += '>';
            out += start.AddSeconds(static_cast<double>(r) * kIntervalSec).Format(u"yyyy-mm-dd hh:nn:ss").toStdString();
            out += "</Rec>\n";
        }
        return out + " </History>\n</WebHistory>\n";
    }();
    return answer;
}

void BM_WebAnswerHandled(benchmark::State& state)
{
    const std::string_view answer = Answer();
    HistBuffer buffer;
    for (auto _ : state) {
        ContentHandlerImpl handler;
        WebAnswerParser parser(handler);
        for (std::size_t at = 0; at < answer.size(); at += kPieceBytes)
            parser.Feed(answer.substr(at, kPieceBytes));
        if (!parser.Finish())
            state.SkipWithError(parser.Error().toStdString().c_str());
        buffer.SetNumTags(kTags);
        buffer.SetMaxLength(static_cast<int>(handler.NumSamples()));
        buffer.Initialise();
        for (qint64 i = 0; i < handler.NumSamples(); ++i) {
            const auto row = handler.HistoryData(i);
            buffer.AddVal(row.data(), kTags, handler.HistoryTimestamp(i));
        }
        benchmark::DoNotOptimize(buffer.NumSamples());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * answer.size()));
    state.counters["records"] = kRecords;
}

void XMLCALL NoStart(void*, const XML_Char*, const XML_Char**) {}
void XMLCALL NoEnd(void*, const XML_Char*) {}
void XMLCALL NoText(void*, const XML_Char*, int) {}

// The same parser set-up as the control's (namespace processing), handlers that do nothing.
void BM_ExpatEmptyHandlers(benchmark::State& state)
{
    const std::string_view answer = Answer();
    for (auto _ : state) {
        XML_Parser parser = XML_ParserCreateNS(nullptr, '\x01');
        XML_SetElementHandler(parser, &NoStart, &NoEnd);
        XML_SetCharacterDataHandler(parser, &NoText);
        for (std::size_t at = 0; at < answer.size(); at += kPieceBytes) {
            const std::string_view piece = answer.substr(at, kPieceBytes);
            XML_Parse(parser, piece.data(), static_cast<int>(piece.size()), XML_FALSE);
        }
        if (XML_Parse(parser, nullptr, 0, XML_TRUE) != XML_STATUS_OK)
            state.SkipWithError("expat refused the answer");
        XML_ParserFree(parser);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * answer.size()));
}

} // namespace

BENCHMARK(BM_ExpatEmptyHandlers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WebAnswerHandled)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
