/*
 * Checks script-supplied arguments with CheckedNumber. When one is refused, it raises a RangeError
 * in the JS engine that owns the receiver, naming the member, the kind of value wanted and the
 * value passed. Whole, Single and Colour return the checked value as they got it, empty when
 * refused, so each caller must stop on an empty result itself.
 */
#include "control/ScriptArgument.h"

#include "common/CheckedNumber.h"

#include <QJSEngine>
#include <QJSValue>

namespace quorvel {

namespace {
// What the caller passed, as a script writer would recognise it in the message.
QString Shown(const QVariant& raw)
{
    if (!raw.isValid())
        return QStringLiteral("undefined");
    if (raw.metaType() == QMetaType::fromType<std::nullptr_t>())
        return QStringLiteral("null");
    if (raw.metaType() == QMetaType::fromType<QJSValue>())
        return raw.value<QJSValue>().toString();
    if (raw.metaType() == QMetaType::fromType<QString>())
        return QLatin1Char('"') + raw.toString() + QLatin1Char('"');
    // Seventeen significant digits tell any two doubles apart in the message, so 0.1 shows as
    // 0.10000000000000001.
    if (raw.metaType() == QMetaType::fromType<double>())
        return QString::number(raw.toDouble(), 'g', 17);
    return raw.toString();
}
} // namespace

void ScriptArgument::Refuse(const QObject& receiver, const char* member, const QVariant& raw, const char* wanted)
{
    // qjsEngine is null for a receiver that no JS engine knows, as with a plain C++ call, and then
    // nothing is raised. Otherwise the message reads like member: not a whole number within 32
    // bits: "abc".
    if (QJSEngine* engine = qjsEngine(&receiver))
        engine->throwError(QJSValue::RangeError, QString::fromLatin1(member) + QStringLiteral(": not ") +
                                                     QString::fromLatin1(wanted) + QStringLiteral(": ") + Shown(raw));
}

std::optional<int> ScriptArgument::Whole(const QObject& receiver, const char* member, const QVariant& raw)
{
    const std::optional<int> value = CheckedNumber::WholeInt(raw);
    if (!value)
        Refuse(receiver, member, raw, "a whole number within 32 bits");
    return value;
}

std::optional<float> ScriptArgument::Single(const QObject& receiver, const char* member, const QVariant& raw)
{
    const std::optional<float> value = CheckedNumber::Single(raw);
    if (!value)
        Refuse(receiver, member, raw, "a finite number within the range of a 32-bit float");
    return value;
}

std::optional<int> ScriptArgument::Colour(const QObject& receiver, const char* member, const QVariant& raw)
{
    const std::optional<int> value = CheckedNumber::Colour(raw);
    if (!value)
        Refuse(receiver, member, raw, "a colour (a whole number of 32 bits)");
    return value;
}

} // namespace quorvel
