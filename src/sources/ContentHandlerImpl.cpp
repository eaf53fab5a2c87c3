/*
 * Each parser callback first checks Failed(), so after the first Fail() every later callback
 * returns false at once and the first message stands. StartElement routes Tags, History and Rec to
 * their handlers. Characters gathers a record's text while inRecord_ is set, and EndRecord turns
 * that text into the row's time. Rows are kept in two parallel vectors: recordTimes_ holds one
 * entry per record, and recordValues_ holds tagCount_ floats per record. HistoryData and
 * HistoryTimestamp index both vectors by record number.
 */
#include "sources/ContentHandlerImpl.h"

#include "common/Nan.h"
#include "sources/WebValueText.h"

#include <algorithm>

namespace quorvel {

namespace {

constexpr std::string_view kTags = "Tags";
constexpr std::string_view kHistory = "History";
constexpr std::string_view kRecord = "Rec";
constexpr std::string_view kNumTags = "NumTags";
constexpr std::string_view kNumRecords = "NumRecords";
constexpr int kMinTags = 1;
constexpr int kMaxTags = kTagSlots;
// Rows reserved ahead on the promise of NumRecords: enough that a normal answer grows once or twice,
// little enough that a lying count costs nothing.
constexpr qint64 kReserveAhead = 1 << 16;
// How much of an offending text an error message quotes.
constexpr qsizetype kQuotedLength = 40;

QString Quoted(std::string_view text)
{
    // At most 160 bytes are decoded, so a huge attribute is never converted whole. A value of 100
    // characters comes back as its first 40 followed by "..." and wrapped in quotes.
    QString q = QString::fromUtf8(text.data(), static_cast<qsizetype>(std::min<std::size_t>(text.size(), 4 * kQuotedLength)));
    if (q.size() > kQuotedLength)
        q = q.left(kQuotedLength) + QStringLiteral("...");
    return u'"' + q + u'"';
}

// An attribute is read only when it comes first and has the expected name.
const WebAttribute* FirstNamed(std::span<const WebAttribute> attributes, std::string_view name)
{
    if (attributes.empty() || attributes.front().name != name)
        return nullptr;
    return &attributes.front();
}

} // namespace

// A negative limit is raised to 0, and then any NumRecords above 0 is refused.
ContentHandlerImpl::ContentHandlerImpl(qint64 maxRecords) : maxRecords_(std::max<qint64>(maxRecords, 0)) {}

bool ContentHandlerImpl::Fail(QString message)
{
    // Only the first fault is kept. Later calls still return false but do not overwrite the
    // message.
    if (error_.isEmpty())
        error_ = std::move(message);
    return false;
}

bool ContentHandlerImpl::StartElement(std::string_view localName, std::span<const WebAttribute> attributes)
{
    if (Failed())
        return false;
    inRecord_ = false;
    if (localName == kTags)
        return StartTags(attributes);
    if (localName == kHistory)
        return StartHistory(attributes);
    if (localName == kRecord)
        return StartRecord(attributes);
    return true;
}

bool ContentHandlerImpl::EndElement(std::string_view localName)
{
    if (Failed())
        return false;
    inRecord_ = false;
    if (localName == kRecord)
        return EndRecord();
    return true;
}

bool ContentHandlerImpl::Characters(std::string_view text)
{
    if (Failed())
        return false;
    if (!inRecord_)
        return true;
    for (const char c : text) {
        if (c == '\r' || c == '\n')
            continue;
        // The check comes before the push, so at most kMaxRecordText characters are held. The
        // record is already counted, so NumSamples() is its 1-based number.
        if (recordText_.size() >= kMaxRecordText)
            return Fail(QStringLiteral("Record %1: its time is longer than %2 characters")
                            .arg(NumSamples())
                            .arg(kMaxRecordText));
        recordText_.push_back(c);
    }
    return true;
}

bool ContentHandlerImpl::EndDocument()
{
    if (Failed())
        return false;
    if (!historySeen_)
        return Fail(QStringLiteral("The answer has no History element"));
    return true;
}

bool ContentHandlerImpl::StartTags(std::span<const WebAttribute> attributes)
{
    if (historySeen_)
        return Fail(QStringLiteral("Tags comes after History"));
    if (tagsSeen_)
        return true;
    tagsSeen_ = true;
    const WebAttribute* numTags = FirstNamed(attributes, kNumTags);
    if (!numTags)
        return true;
    const auto count = WebValueText::ToWholeNumber(numTags->value);
    if (!count)
        return Fail(QStringLiteral("NumTags %1 is not a whole number").arg(Quoted(numTags->value)));
    if (*count < kMinTags || *count > kMaxTags)
        return Fail(QStringLiteral("NumTags %1 is outside %2 to %3").arg(*count).arg(kMinTags).arg(kMaxTags));
    // The count is fixed before History, which uses it to size the reservation and every row. A
    // Tags that comes after History was refused above, so the row width never changes once records
    // arrive.
    tagCount_ = static_cast<int>(*count);
    return true;
}

bool ContentHandlerImpl::StartHistory(std::span<const WebAttribute> attributes)
{
    if (historySeen_)
        return true;
    historySeen_ = true;
    const WebAttribute* numRecords = FirstNamed(attributes, kNumRecords);
    if (!numRecords)
        return Fail(QStringLiteral("History does not give NumRecords as its first attribute"));
    const auto count = WebValueText::ToWholeNumber(numRecords->value);
    if (!count)
        return Fail(QStringLiteral("NumRecords %1 is not a whole number").arg(Quoted(numRecords->value)));
    if (*count < 0)
        return Fail(QStringLiteral("NumRecords %1 is negative").arg(*count));
    if (*count > maxRecords_)
        return Fail(QStringLiteral("NumRecords %1 is more than the %2 records a fetch may hold")
                        .arg(*count)
                        .arg(maxRecords_));
    recordCount_ = *count;
    // With NumRecords 1,000,000 and 4 tags, this reserves 65,536 times and 262,144 values. With
    // NumRecords 10 it reserves 10 and 40, and further rows grow the vectors as they come.
    const auto reserve = static_cast<std::size_t>(std::min(recordCount_, kReserveAhead));
    recordTimes_.reserve(reserve);
    recordValues_.reserve(reserve * static_cast<std::size_t>(tagCount_));
    return true;
}

bool ContentHandlerImpl::StartRecord(std::span<const WebAttribute> attributes)
{
    // The 1-based number of the record being started, equal to the records already received plus
    // one. It appears in messages and is checked against the promise.
    const qint64 number = NumSamples() + 1;
    if (!historySeen_)
        return Fail(QStringLiteral("Record %1 comes before History").arg(number));
    if (recordOpen_)
        return Fail(QStringLiteral("Record %1 lies inside another record").arg(number));
    // With NumRecords="2", a third Rec gives number 3, which is more than 2, so it is refused.
    // This keeps the rows within the promise, and so within maxRecords_.
    if (number > recordCount_)
        return Fail(QStringLiteral("Record %1 is more than the %2 announced by NumRecords").arg(number).arg(recordCount_));
    if (attributes.size() > static_cast<std::size_t>(tagCount_))
        return Fail(QStringLiteral("Record %1 has %2 values for %3 tags").arg(number).arg(attributes.size()).arg(tagCount_));

    // The row is zero-filled, so values the record omits stay 0. Only the first tagCount_ are
    // appended, so every row has the same width.
    std::array<float, kTagSlots> values{};
    for (std::size_t j = 0; j < attributes.size(); ++j) {
        const auto value = WebValueText::ToSingle(attributes[j].value);
        if (!value)
            return Fail(QStringLiteral("Record %1, value %2: %3 is not a number")
                            .arg(number)
                            .arg(j + 1)
                            .arg(Quoted(attributes[j].value)));
        values[j] = *value;
    }
    recordValues_.insert(recordValues_.end(), values.begin(), values.begin() + tagCount_);
    // A placeholder time of 0 is pushed now, so NumSamples() counts the open record and EndRecord
    // can overwrite back().
    recordTimes_.push_back(0.0);
    recordOpen_ = true;
    inRecord_ = true;
    recordText_.clear();
    return true;
}

bool ContentHandlerImpl::EndRecord()
{
    // The end of a Rec with no record open changes nothing.
    if (!recordOpen_)
        return true;
    recordOpen_ = false;
    const std::string_view text(recordText_);
    // A record text that is empty or only spaces and tabs leaves the time at 0.
    if (text.find_first_not_of(" \t") == std::string_view::npos)
        return true;
    const auto time = WebValueText::ToDate(text);
    if (!time)
        return Fail(QStringLiteral("Record %1: the time %2 cannot be read as a date").arg(NumSamples()).arg(Quoted(text)));
    recordTimes_.back() = time->Value();
    return true;
}

std::array<float, kTagSlots> ContentHandlerImpl::HistoryData(qint64 record) const
{
    std::array<float, kTagSlots> row{};
    const auto columns = static_cast<std::size_t>(tagCount_);
    // Outside the records, the first tagCount_ slots are NaN and the rest stay 0.
    if (record < 0 || record >= NumSamples()) {
        std::fill_n(row.begin(), columns, Nan::Value());
        return row;
    }
    // Rows are stored one after another, so with 3 tags, record 2 starts at value 6.
    const auto first = recordValues_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(record) * columns);
    std::copy_n(first, columns, row.begin());
    return row;
}

Date ContentHandlerImpl::HistoryTimestamp(qint64 record) const
{
    if (record < 0 || record >= NumSamples())
        return Date(0.0);
    return Date(recordTimes_[static_cast<std::size_t>(record)]);
}

} // namespace quorvel
