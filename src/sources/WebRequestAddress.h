#pragma once

#include "common/Date.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace quorvel {

// The address a web history request is sent to: the base address, the tags by their "NAME.PARAM" text,
// the window in whole minutes, the sample spacing and, when the window does not end now, its end as
// "dd_mmm_yyyy_hh:nn:ss".
//
// The values are percent-encoded only where a character would change the meaning of the query: a blank,
// "&", "#", "%", "+", control characters and anything beyond ASCII (as UTF-8). An ordinary tag text such
// as "FIC101.PV" goes out unchanged, so existing servers see what they always saw, while a tag whose
// name holds "&" or a blank still reaches the server as one value.
class WebRequestAddress {
public:
    // `tagParameters` holds the TagParameter of each slot in use, slot 0 first; a slot with an empty text
    // takes no part, but the others keep their slot's number.
    static QString Build(const QString& baseUrl, const QStringList& tagParameters, qint64 windowMinutes,
                         int sampleIntervalSec, std::optional<Date> end);

    static QString EncodeValue(const QString& text);
};

} // namespace quorvel
