#include "ScriptTagItem.h"

#include <QJSEngine>

namespace quorvel {

namespace {

QVariantList ListOf(const QJSValue& array)
{
    if (!array.isArray())
        return {};
    // Element by element: a JS Date must arrive as a date, which a whole-array conversion keeps too, but a
    // hole or an odd element must not make the rest unreadable.
    const quint32 length = array.property(QStringLiteral("length")).toUInt();
    QVariantList list;
    list.reserve(static_cast<qsizetype>(length));
    for (quint32 i = 0; i < length; ++i)
        list.append(array.property(i).toVariant());
    return list;
}

} // namespace

ScriptTagItem::ScriptTagItem(std::shared_ptr<const ScriptCall> call, QJSValue object)
    : call_(std::move(call)), object_(std::move(object))
{
}

void ScriptTagItem::UnpackResults(QVariantList& values, QVariantList& timestamps, QVariantList& confidences)
{
    QJSEngine& engine = call_->Engine();
    const QJSValue v = engine.newArray();
    const QJSValue t = engine.newArray();
    const QJSValue c = engine.newArray();
    const QJSValue returned = call_->Call(object_, QStringLiteral("UnpackResults"), {v, t, c});
    if (returned.isObject() && !returned.isArray() && returned.hasProperty(QStringLiteral("values"))) {
        values = ListOf(returned.property(QStringLiteral("values")));
        timestamps = ListOf(returned.property(QStringLiteral("timestamps")));
        confidences = ListOf(returned.property(QStringLiteral("confidences")));
        return;
    }
    values = ListOf(v);
    timestamps = ListOf(t);
    confidences = ListOf(c);
}

} // namespace quorvel
