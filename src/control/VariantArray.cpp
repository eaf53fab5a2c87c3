#include "control/VariantArray.h"

#include "common/Nan.h"

#include <QJSValue>
#include <QLocale>
#include <QStringList>
#include <cmath>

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
    // A number beyond the float range would be stored and shown as an infinity; it is not representable
    // where it goes, so it is refused like any other text that is not a number.
    if (!ok || !std::isfinite(static_cast<float>(number)))
        return false;
    out = static_cast<float>(number);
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
    if (!ok)
        return Element::NotNumeric;
    // NaN stays NaN (the control's "no value"); an infinity, or a number beyond the float range, is not a
    // value the chart can show, and reads as not numeric rather than as an infinity.
    const float single = static_cast<float>(number);
    if (std::isinf(single))
        return Element::NotNumeric;
    out = single;
    return Element::Number;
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
