// libFuzzer target: any bytes as a text that a host or a script pushes (a value for PutValueStrings or
// PutValues, a NaN test, a date for the script host's clock). The readers must never crash, leak or invoke
// undefined behaviour, and must keep their promises: a number read is a finite float, so no text ever
// becomes an infinity on the chart; a number read is the same whether it comes as a text or in a variant;
// the NaN test agrees with the number reader.
#include "common/Date.h"
#include "common/Nan.h"
#include "control/VariantArray.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using quorvel::Date;
using quorvel::Nan;
using quorvel::VariantArray;

namespace {

// Ends the run so that libFuzzer saves the input as a finding.
void Require(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckNumberText(const QString& text)
{
    float number = 0.0f;
    const bool parsed = VariantArray::ParseNumber(text, number);
    if (parsed)
        Require(std::isfinite(number));

    // A text in a variant is read by the same rule.
    float read = 0.0f;
    const VariantArray::Element element = VariantArray::ReadNumber(QVariant(text), read);
    Require(element != VariantArray::Element::Unreadable);
    Require((element == VariantArray::Element::Number) == parsed);
    if (parsed)
        Require(read == number);

    // Only a "--" text is the control's NaN: a text that reads as a number never is (it is finite).
    const bool nan = VariantArray::IsNaN(QVariant(text));
    if (parsed)
        Require(!nan);
    if (nan)
        Require(text.trimmed().startsWith(u"--"));
}

void CheckDateText(const QString& text)
{
    Date date;
    if (!Date::Parse(text, date))
        return;
    Require(std::isfinite(date.Value()));
    // The control shows every date it accepted; formatting must stay inside the format's tables.
    (void)date.Format(quorvel::kFormatDayTime);
    (void)date.Format(quorvel::kFormatStamp);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Pushed values are short; long inputs only slow the search down.
    if (size > 4096)
        return -1;
    const char* chars = reinterpret_cast<const char*>(data);
    const auto length = static_cast<qsizetype>(size);

    // As UTF-8, the way a script's or a file's text arrives, and as raw UTF-16, which reaches characters
    // (other digits, other blanks, lone surrogates) that UTF-8 decoding turns into replacement characters.
    const QString utf8 = QString::fromUtf8(chars, length);
    CheckNumberText(utf8);
    CheckDateText(utf8);
    QString utf16(length / 2, Qt::Uninitialized);
    std::memcpy(utf16.data(), data, static_cast<std::size_t>(utf16.size()) * sizeof(QChar));
    CheckNumberText(utf16);
    CheckDateText(utf16);

    // The bytes as a host's double (a C++ host or a script pushes doubles): a number read is finite too.
    if (size >= sizeof(double)) {
        double value = 0.0;
        std::memcpy(&value, data, sizeof value);
        float read = 0.0f;
        if (VariantArray::ReadNumber(QVariant(value), read) == VariantArray::Element::Number && !std::isnan(value))
            Require(std::isfinite(read));
        Require(!VariantArray::IsNaN(QVariant(value)));
        const float single = static_cast<float>(value);
        Require(VariantArray::IsNaN(QVariant(single)) == Nan::Is(single));
    }
    return 0;
}
