/*
 * Builds a history request address by adding query parameters to the base address, numbering the
 * tags by slot. Each value is percent-encoded byte by byte from its UTF-8 form, and printable
 * ASCII other than the four reserved characters is left untouched.
 */
#include "sources/WebRequestAddress.h"

namespace quorvel {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDelete = 0x7F;

bool NeedsEncoding(unsigned char byte)
{
    // The first test catches control characters, the blank, DEL and every byte of a multi-byte
    // UTF-8 character; for example, "é" is the bytes C3 A9 and goes out as "%C3%A9".
    if (byte <= kFirstPrintable || byte >= kDelete)
        return true;
    return byte == '&' || byte == '#' || byte == '%' || byte == '+';
}

} // namespace

QString WebRequestAddress::EncodeValue(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    QString out;
    // The result is at least one character per byte, so the byte count is reserved up front.
    out.reserve(utf8.size());
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (NeedsEncoding(byte)) {
            out += u'%';
            // The high nibble comes first and the low nibble second: "&" (0x26) becomes "%26".
            out += QLatin1Char(kHexDigits[byte >> 4]);
            out += QLatin1Char(kHexDigits[byte & 0x0F]);
        } else {
            out += QLatin1Char(c);
        }
    }
    return out;
}

QString WebRequestAddress::Build(const QString& baseUrl, const QStringList& tagParameters, qint64 windowMinutes,
                                 int sampleIntervalSec, std::optional<Date> end)
{
    // NumTags counts only the non-empty texts, while the Tag numbers follow the slots: {"A.PV",
    // "", "B.PV"} gives NumTags=2&Tag1=A.PV&Tag3=B.PV.
    qsizetype count = 0;
    for (const QString& tag : tagParameters)
        if (!tag.isEmpty())
            ++count;

    // A base address that already carries a query (a site key, a server name) is continued, not given a
    // second "?" that the server would read as part of the last value.
    QString address = baseUrl;
    // A base without "?" gets one, and "x?k=1" gets "&". A base that already ends in "?" or "&" is
    // continued as it stands.
    if (!baseUrl.contains(u'?'))
        address += u'?';
    else if (!baseUrl.endsWith(u'?') && !baseUrl.endsWith(u'&'))
        address += u'&';
    address += QStringLiteral("NumTags=") + QString::number(count);
    for (qsizetype slot = 0; slot < tagParameters.size(); ++slot) {
        const QString& tag = tagParameters[slot];
        if (tag.isEmpty())
            continue;
        address += QStringLiteral("&Tag") + QString::number(slot + 1) + u'=' + EncodeValue(tag);
    }
    address += QStringLiteral("&HistoryWindow=") + QString::number(windowMinutes);
    address += QStringLiteral("&SampleIntervalSec=") + QString::number(sampleIntervalSec);
    // The stamp's digits, underscores and colons pass unencoded; only a blank or a non-ASCII month
    // text would be escaped.
    if (end)
        address += QStringLiteral("&EndDateTime=") + EncodeValue(end->Format(kFormatStamp));
    return address;
}

} // namespace quorvel
