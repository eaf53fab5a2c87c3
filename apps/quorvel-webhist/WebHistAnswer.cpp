/*
 * Builds the XML answer to one parsed web history request from the simulated plant history. The
 * constructor fixes the window's end, its start and the grid of sample times once, and splits each
 * tag text into a name and a parameter. Head, Records and Tail then each write one part of the
 * document, and they only read that state, so a caller can ask for records in any pieces between
 * the head and the tail. Whole joins the three parts for a short answer.
 */
#include "WebHistAnswer.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace quorvel {

namespace {

constexpr QStringView kRecordTimeFormat = u"yyyy-mm-dd hh:nn:ss";
// The bytes of one record, to size a piece's text: four values, the time and the markup.
constexpr std::size_t kRecordBytesGuess = 100;

// Works on the UTF-8 bytes, and those of a multibyte character are never these four ASCII ones, so
// they pass through unchanged.
std::string Escaped(const QString& text)
{
    std::string out;
    for (const char c : text.toUtf8()) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// to_chars with no format writes the shortest text that reads back as the same float, in the C
// locale. If it fails, nothing is appended.
void AppendNumber(std::string& out, float value)
{
    std::array<char, 32> digits{};
    const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    out.append(digits.data(), error == std::errc() ? static_cast<std::size_t>(end - digits.data()) : 0);
}

} // namespace

WebHistAnswer::WebHistAnswer(const WebHistQuery& query, Date now)
    : tagTexts_(query.tags), sampleIntervalSec_(query.sampleIntervalSec), end_(query.end.value_or(now))
{
    // The start lies a whole window of minutes before the end. A zero window leaves start equal to
    // end.
    start_ = end_.Add(u'n', -query.windowMinutes);
    grid_ = SimulatedHistory::GridOf(start_, end_, sampleIntervalSec_);
    for (const QString& tag : query.tags) {
        // "NAME.PARAM" at the first dot, as the control splits it; a text without one is all name.
        const qsizetype dot = tag.indexOf(u'.');
        // "FIC101.PV" gives name "FIC101" and parameter "PV", and "A.B.C" gives "A" and "B.C".
        tagSignals_.push_back(dot < 0 ? TagSignal{tag, QString()} : TagSignal{tag.left(dot), tag.mid(dot + 1)});
    }
}

std::string WebHistAnswer::Head() const
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<WebHistory>\n <Tags NumTags=\"";
    out += std::to_string(tagSignals_.size()) + "\">";
    for (const QString& tag : tagTexts_)
        out += "<Tag>" + Escaped(tag) + "</Tag>";
    out += "</Tags>\n <History NumRecords=\"" + std::to_string(grid_.count) + "\" SampleIntervalSec=\""
           + std::to_string(sampleIntervalSec_) + "\">\n";
    return out;
}

std::string WebHistAnswer::Records(qint64 first, qint64 count) const
{
    // Clamping keeps every index inside the grid. With 121 records, first 120 and count 4096 give
    // one record, and first 200 gives first 121, count 0 and an empty string.
    first = std::clamp<qint64>(first, 0, grid_.count);
    count = std::clamp<qint64>(count, 0, grid_.count - first);
    // The piece is offset from the whole grid's first sample, so each piece's times line up with
    // the whole answer's.
    const SimulatedHistory::Grid piece{grid_.first + first, count};
    std::vector<SimulatedHistory::Samples> samples;
    samples.reserve(tagSignals_.size());
    for (const TagSignal& tag : tagSignals_)
        samples.push_back(history_.Generate(tag.name, tag.parameter, piece, sampleIntervalSec_,
                                            SimulatedHistory::Method::Snapshot, 0));

    std::string out;
    out.reserve(static_cast<std::size_t>(count) * kRecordBytesGuess);
    for (std::size_t k = 0; k < static_cast<std::size_t>(count); ++k) {
        out += "  <Rec";
        for (std::size_t t = 0; t < samples.size(); ++t) {
            out += " V" + std::to_string(t + 1) + "=\"";
            AppendNumber(out, static_cast<float>(samples[t].values[k]));
            out += '"';
        }
        out += '>';
        // The time of record k comes from the first tag's samples, since every tag is generated on
        // the same piece of the grid.
        out += Date(samples.front().timestamps[k]).Format(kRecordTimeFormat).toStdString();
        out += "</Rec>\n";
    }
    return out;
}

std::string WebHistAnswer::Tail() const { return " </History>\n</WebHistory>\n"; }

// Records(0, count) covers the whole grid, so this gives the same text as the pieces joined in
// order.
std::string WebHistAnswer::Whole() const { return Head() + Records(0, grid_.count) + Tail(); }

} // namespace quorvel
