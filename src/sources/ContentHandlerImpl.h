#pragma once

#include "common/Date.h"
#include "common/TagSlots.h"
#include "sources/FetchRequest.h"
#include "sources/WebAttribute.h"

#include <QString>
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

// The collector of one web history answer: `Tags NumTags="n"`, then `History NumRecords="m"`, then one
// `Rec` per record, its attributes the values in tag order and its text the record's time. Elements are
// told apart by local name, case-sensitively; any other element is passed over.
//
// It is driven by the parser's start, end and text callbacks and checks as it goes, so a bad answer is
// refused at its first fault and the fetch never sees half a history: a callback returns false, and
// Error() says why, once the answer is refused. What it accepts:
// - NumTags 1-4 (without the attribute, one tag); Tags before History. A repeated Tags or History is
//   passed over.
// - NumRecords is a promise to check against, never a size to allocate on its word: the table grows as
//   records arrive, up to the promise and at most `maxRecords` rows, so a lying count costs nothing. A
//   promise above `maxRecords` is refused at once; fewer records than promised are what there is.
// - Each record's values are numbers (WebValueText); a missing one stays 0, one more than NumTags is
//   refused. Its text may come in several callbacks (the parser splits text where its buffer ends): it is
//   gathered until the record ends, carriage returns and line feeds dropped, and then read as a date; a
//   text that is empty or blank leaves the time at 0 (30 Dec 1899).
// - An answer without History (an error page that happens to be XML) is refused at the end.
class ContentHandlerImpl {
public:
    // The longest record text gathered: a date needs a few dozen characters.
    static constexpr std::size_t kMaxRecordText = 256;

    explicit ContentHandlerImpl(qint64 maxRecords = kMaxFetchRows);

    bool StartElement(std::string_view localName, std::span<const WebAttribute> attributes);
    bool EndElement(std::string_view localName);
    bool Characters(std::string_view text);
    // The document has ended well-formed.
    bool EndDocument();

    bool Failed() const { return !error_.isEmpty(); }
    const QString& Error() const { return error_; }

    // The records received.
    qint64 NumSamples() const { return static_cast<qint64>(recordTimes_.size()); }
    // A record's values: the first TagCount() are the answer's, the rest 0; all NaN outside the records.
    std::array<float, kTagSlots> HistoryData(qint64 record) const;
    // A record's time; 0 (the date origin) outside the records.
    Date HistoryTimestamp(qint64 record) const;

    int TagCount() const { return tagCount_; }
    qint64 AnnouncedRecords() const { return recordCount_; }

private:
    bool StartTags(std::span<const WebAttribute> attributes);
    bool StartHistory(std::span<const WebAttribute> attributes);
    bool StartRecord(std::span<const WebAttribute> attributes);
    bool EndRecord();
    bool Fail(QString message);

    qint64 maxRecords_;
    int tagCount_ = 1;
    qint64 recordCount_ = 0;
    bool tagsSeen_ = false;
    bool historySeen_ = false;
    bool recordOpen_ = false;
    // True from a record's start to the start or end of the next element: text after an element nested
    // in a record is not the record's.
    bool inRecord_ = false;
    std::string recordText_;
    std::vector<float> recordValues_; // tagCount_ per record
    std::vector<double> recordTimes_;
    QString error_;
};

} // namespace quorvel
