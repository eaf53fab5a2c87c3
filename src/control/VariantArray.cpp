#include "control/VariantArray.h"

#include "common/CheckedNumber.h"
#include "common/Nan.h"

#include <QJSValue>
#include <QLocale>
#include <QStringList>
#include <cmath>
#include <optional>

namespace quorvel {

bool VariantArray::ToList(const QVariant& value, QVariantList& out)
{
    QVariant plain = value;
    if (plain.metaType() == QMetaType::fromType<QJSValue>()) {
        const QJSValue js = plain.value<QJSValue>();
        if (!js.isArray())
            return false;
        plain = js.toVariant();
    }
    if (plain.metaType() == QMetaType::fromType<QVariantList>()) {
        out = plain.toList();
        return true;
    }
    if (plain.metaType() == QMetaType::fromType<QStringList>()) {
        out.clear();
        for (const QString& text : plain.toStringList())
            out.append(text);
        return true;
    }
    if (plain.canConvert<QVariantList>() && plain.metaType().id() >= QMetaType::User) {
        out = plain.value<QVariantList>();
        return true;
    }
    return false;
}

bool VariantArray::ParseNumber(const QString& text, float& out)
{
    bool ok = false;
    const double number = QLocale::c().toDouble(text.trimmed(), &ok);
    // "1e39" reads as a finite double but has no finite float: it is not a value the control can hold.
    const std::optional<float> single = ok ? CheckedNumber::Single(number) : std::nullopt;
    if (!single)
        return false;
    out = *single;
    return true;
}

VariantArray::Element VariantArray::ReadNumber(const QVariant& value, float& out)
{
    const QMetaType type = value.metaType();
    if (!value.isValid() || value.isNull())
        return Element::NotNumeric;
    if (type == QMetaType::fromType<QVariantList>() || type == QMetaType::fromType<QVariantMap>() ||
        type == QMetaType::fromType<QJSValue>() || (type.flags() & QMetaType::PointerToQObject))
        return Element::Unreadable;
    if (type == QMetaType::fromType<QString>())
        return ParseNumber(value.toString(), out) ? Element::Number : Element::NotNumeric;
    if (type == QMetaType::fromType<bool>())
        return Element::NotNumeric;
    bool ok = false;
    const double number = value.toDouble(&ok);
    const std::optional<float> single = ok ? CheckedNumber::Single(number) : std::nullopt;
    if (!single)
        return Element::NotNumeric;
    out = *single;
    return Element::Number;
}

float VariantArray::PushedValue(const QVariant& value)
{
    float number = 0.0f;
    return ReadNumber(value, number) == Element::Number ? number : Nan::Value();
}

bool VariantArray::IsNaN(const QVariant& rVal)
{
    const QMetaType type = rVal.metaType();
    if (type == QMetaType::fromType<QString>()) {
        const QString text = rVal.toString().trimmed();
        if (text.isEmpty())
            return false;
        if (text.startsWith(QStringLiteral("--")))
            return true;
        float number = 0.0f;
        return VariantArray::ParseNumber(text, number) && Nan::Is(number);
    }
    if (type == QMetaType::fromType<float>())
        return Nan::Is(rVal.toFloat());
    // Any other type, a double NaN included, is not the control's NaN.
    return false;
}

} // namespace quorvel
