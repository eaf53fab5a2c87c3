/*
 * Holds the property page's field values as plain texts and ticks, together with one fixed table
 * that maps each field to a widget name, a caption, a control property and a frame. Load clears
 * the values and fills them from the control's properties in table order. Apply walks the same
 * order, turning number texts back into ints and handing each value to a Writer. Both stop at the
 * first field that fails and report it as an Outcome, whose Message pairs the field's caption with
 * the reason.
 */
#include "control/PropertyPageFields.h"

#include "common/CheckedNumber.h"

#include <QObject>

namespace quorvel {

namespace {

using Kind = PropertyPageFields::Kind;

constexpr const char* kNoFrame = "";
constexpr int kDecimal = 10;

// The row order here is the order Load and Apply visit. It also fixes the index that every Text,
// Ticked and Outcome::field refers to, so moving a row changes which property a given index means.
const std::array<PropertyPageFields::Field, PropertyPageFields::kFieldCount> kFields{{
    {"txtHistoryWindow", Kind::Text, "HistoryWindow:", "HistoryWindow", kNoFrame},
    {"txtBackgroundColour", Kind::Number, "Background:", "BackColour", PropertyPageFields::kColoursFrame},
    {"txtGridColour", Kind::Number, "Grid:", "GraphGridColour", PropertyPageFields::kColoursFrame},
    {"txtFrameColour", Kind::Number, "Frame:", "GraphFrameColour", PropertyPageFields::kColoursFrame},
    {"txtPhdPassword", Kind::Text, "PhdPassword:", "PhdPassword", PropertyPageFields::kPhdFrame},
    {"txtPhdUserName", Kind::Text, "UserName:", "PhdUserName", PropertyPageFields::kPhdFrame},
    {"txtPhdSampleMethod", Kind::Text, "SampleMethod:", "PhdSampleMethod", PropertyPageFields::kPhdFrame},
    {"txtPhdMinConfidence", Kind::Number, "MinConfidence:", "PhdMinConfidence", PropertyPageFields::kPhdFrame},
    {"txtPhdHostName", Kind::Text, "HostName:", "PhdHostName", PropertyPageFields::kPhdFrame},
    {"txtNumTags", Kind::Number, "NumTags:", "NumTags", kNoFrame},
    {"txtUpdateSecs", Kind::Number, "UpdateSecs:", "UpdateSecs", kNoFrame},
    {"chkSimulate", Kind::Check, "Simulate", "Simulate", PropertyPageFields::kPhdFrame},
    {"chkGrid", Kind::Check, "Grid", "GridVisible", kNoFrame},
    {"chkPtDesc", Kind::Check, "Point Descriptors", "PtDescVisible", kNoFrame},
    {"chkTimebase", Kind::Check, "Timebase", "TimebaseVisible", kNoFrame},
}};

// The text of a number field as a 32-bit whole number. Blanks around the digits are forgiven; a
// fraction, an exponent, a thousands separator or a value beyond the 32-bit range are not, since
// each would store a number other than the one the user sees.
std::optional<int> WholeNumber(const QString& text)
{
    bool ok = false;
    // toInt fails rather than truncating, so "1.5", "1e3", "1,000" and "2147483648" all give
    // nullopt, while " 42 " gives 42.
    const int value = text.trimmed().toInt(&ok, kDecimal);
    return ok ? std::optional<int>(value) : std::nullopt;
}

QString Quoted(const QString& text) { return QStringLiteral("\"%1\"").arg(text); }

} // namespace

const std::array<PropertyPageFields::Field, PropertyPageFields::kFieldCount>& PropertyPageFields::Table()
{
    return kFields;
}

int PropertyPageFields::IndexOf(const QString& name)
{
    // A linear, case-sensitive match against the widget names; -1 when none matches.
    for (int i = 0; i < kFieldCount; ++i) {
        if (name == QLatin1String(kFields[static_cast<std::size_t>(i)].name))
            return i;
    }
    return -1;
}

QString PropertyPageFields::Outcome::Message() const
{
    if (Ok())
        return QString();
    // Ok() returned above, so field is a real index here. For field 7, the caption
    // "MinConfidence:" loses its colon and the message becomes MinConfidence, a colon, then the
    // reason.
    QString caption = QString::fromLatin1(kFields.at(static_cast<std::size_t>(field)).caption);
    if (caption.endsWith(QLatin1Char(':')))
        caption.chop(1);
    return QStringLiteral("%1: %2").arg(caption, reason);
}

bool PropertyPageFields::WriteProperty(QObject& control, const char* property, const QVariant& value)
{
    return control.setProperty(property, value);
}

void PropertyPageFields::Clear()
{
    texts_.fill(QString());
    ticks_.fill(false);
}

PropertyPageFields::Outcome PropertyPageFields::Load(const QObject& control)
{
    // Cleared first, so a stop part way leaves every later field empty instead of holding values
    // from an earlier control.
    Clear();
    for (int i = 0; i < kFieldCount; ++i) {
        const Field& f = kFields[static_cast<std::size_t>(i)];
        const QVariant value = control.property(f.property);
        // QObject::property gives an invalid variant for a name the object does not have.
        if (!value.isValid())
            return {i, QStringLiteral("the control has no property %1").arg(QLatin1String(f.property))};
        switch (f.kind) {
        case Kind::Text:
            if (!value.canConvert<QString>())
                return {i, QStringLiteral("%1 cannot be shown as text").arg(QLatin1String(f.property))};
            SetText(i, value.toString());
            break;
        case Kind::Number: {
            const auto number = CheckedNumber::WholeInt(value);
            if (!number)
                return {i, QStringLiteral("%1 is not a whole number").arg(QLatin1String(f.property))};
            SetText(i, QString::number(*number));
            break;
        }
        case Kind::Check:
            // Only a genuine bool is taken: a string "true" or an int 1 is refused rather than
            // converted.
            if (value.typeId() != QMetaType::Bool)
                return {i, QStringLiteral("%1 is not true or false").arg(QLatin1String(f.property))};
            SetTicked(i, value.toBool());
            break;
        }
    }
    return {};
}

PropertyPageFields::Outcome PropertyPageFields::Apply(QObject& control, const Writer& write) const
{
    for (int i = 0; i < kFieldCount; ++i) {
        const Field& f = kFields[static_cast<std::size_t>(i)];
        QVariant value;
        switch (f.kind) {
        case Kind::Text:
            value = Text(i);
            break;
        case Kind::Number: {
            // Parsed again from the text the user sees; the text itself is left as typed, so a
            // refused field still shows it.
            const auto number = WholeNumber(Text(i));
            if (!number)
                return {i, QStringLiteral("%1 is not a whole number").arg(Quoted(Text(i)))};
            value = *number;
            break;
        }
        case Kind::Check:
            value = Ticked(i);
            break;
        }
        // A write that the Writer refuses also stops the walk, leaving the earlier fields written
        // and the later ones not.
        if (!write(control, f.property, value))
            return {i, QStringLiteral("the control did not take %1").arg(QLatin1String(f.property))};
    }
    return {};
}

} // namespace quorvel
