// libFuzzer target: any bytes as a web history answer, parsed by expat into the answer handler as a
// transfer delivers it. Besides never crashing, leaking or invoking undefined behaviour, the handler
// must keep its promises: where the pieces of the answer end changes nothing (the same verdict, the same
// records); an accepted answer has a History, no more records than it announced, the announcement within
// the cap, 1-4 tags, finite values for its tags and 0 beyond them, and times that are dates or the origin;
// a refused one says why.
#include "common/Date.h"
#include "common/TagSlots.h"
#include "sources/ContentHandlerImpl.h"
#include "sources/WebAnswerParser.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using quorvel::ContentHandlerImpl;
using quorvel::Date;
using quorvel::WebAnswerParser;

namespace {

// A small cap, so the fuzzer meets it often and the records stay few.
constexpr qint64 kMaxRecords = 64;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

bool Parse(std::string_view answer, std::size_t pieceSize, ContentHandlerImpl& handler, QString& error)
{
    WebAnswerParser parser(handler);
    bool ok = true;
    for (std::size_t at = 0; ok && at < answer.size(); at += pieceSize)
        ok = parser.Feed(answer.substr(at, pieceSize));
    ok = ok && parser.Finish();
    error = parser.Error();
    return ok;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    // The first byte chooses where the second parse cuts the answer: 1 to 256 bytes a piece.
    const std::size_t pieceSize = static_cast<std::size_t>(data[0]) + 1;
    const std::string_view answer(reinterpret_cast<const char*>(data + 1), size - 1);

    ContentHandlerImpl whole(kMaxRecords);
    QString wholeError;
    const bool wholeOk = Parse(answer, answer.size() + 1, whole, wholeError);
    ContentHandlerImpl pieces(kMaxRecords);
    QString piecesError;
    const bool piecesOk = Parse(answer, pieceSize, pieces, piecesError);

    Require(wholeOk == piecesOk);
    if (!wholeOk) {
        Require(!wholeError.isEmpty() && !piecesError.isEmpty());
        return 0;
    }
    Require(wholeError.isEmpty());
    Require(whole.TagCount() >= 1 && whole.TagCount() <= quorvel::kTagSlots);
    Require(whole.AnnouncedRecords() >= 0 && whole.AnnouncedRecords() <= kMaxRecords);
    Require(whole.NumSamples() <= whole.AnnouncedRecords());
    Require(pieces.NumSamples() == whole.NumSamples() && pieces.TagCount() == whole.TagCount());
    for (qint64 i = 0; i < whole.NumSamples(); ++i) {
        const auto row = whole.HistoryData(i);
        const auto same = pieces.HistoryData(i);
        for (int t = 0; t < quorvel::kTagSlots; ++t) {
            const float value = row[static_cast<std::size_t>(t)];
            Require(t < whole.TagCount() ? std::isfinite(value) : value == 0.0f);
            Require(value == same[static_cast<std::size_t>(t)]);
        }
        const Date time = whole.HistoryTimestamp(i);
        Require(time == Date(0.0) || time.IsValid());
        Require(time == pieces.HistoryTimestamp(i));
    }
    return 0;
}
