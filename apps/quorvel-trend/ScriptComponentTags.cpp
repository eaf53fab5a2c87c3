/*
 * Serves a component's tag list from the script object's `Tags`, looked up again on every use.
 * Adding or clearing tags calls the script and then drops the cached items; Item hands out a
 * cached wrapper per tag text, making one from the script's item on the first request.
 */
#include "ScriptComponentTags.h"

#include "common/AutomationError.h"

#include <QJSEngine>
#include <cmath>

namespace quorvel {

ScriptComponentTags::ScriptComponentTags(std::shared_ptr<const ScriptCall> call, QJSValue component)
    : call_(std::move(call)), component_(std::move(component))
{
}

// Read each time, so a script that replaces its `Tags` object is followed.
QJSValue ScriptComponentTags::List() const { return call_->Get(component_, QStringLiteral("Tags")); }

void ScriptComponentTags::removeAll()
{
    call_->Call(List(), QStringLiteral("removeAll"));
    // The cache is dropped only after the script call succeeds; a throw leaves it as it was.
    items_.clear();
}

void ScriptComponentTags::Add(const QString& tagParameter)
{
    call_->Call(List(), QStringLiteral("Add"), {QJSValue(tagParameter)});
    items_.clear();
}

int ScriptComponentTags::Count()
{
    const QJSValue list = List();
    QJSValue count = call_->Get(list, QStringLiteral("Count"));
    // A callable `Count` is called on the list; any other value is read as the count.
    if (count.isCallable())
        count = call_->Call(list, QStringLiteral("Count"));
    const double number = count.toNumber();
    // A count outside the 32-bit range or not finite is refused; a fraction is cut toward zero, so
    // 3.7 gives 3.
    if (!std::isfinite(number) || std::fabs(number) >= 2147483648.0)
        throw AutomationError(ScriptCall::kScriptError, QStringLiteral("Tags.Count is not a count: ") + count.toString());
    return static_cast<int>(number);
}

PhdTagItem* ScriptComponentTags::Item(const QString& tagParameter)
{
    if (const auto found = items_.constFind(tagParameter); found != items_.constEnd())
        return found->get();
    const QJSValue list = List();
    // A callable `Tags` is invoked with the tag text and no `this`; otherwise its `Item` method is
    // called.
    const QJSValue item = list.isCallable() ? call_->Invoke(list, {QJSValue(tagParameter)})
                                            : call_->Call(list, QStringLiteral("Item"), {QJSValue(tagParameter)});
    if (!item.isObject())
        throw AutomationError(ScriptCall::kScriptError, QStringLiteral("no tag item for ") + tagParameter);
    // The hash holds the item, so the pointer returned stays valid until Add or removeAll clears
    // the cache.
    auto made = std::make_shared<ScriptTagItem>(call_, item);
    items_.insert(tagParameter, made);
    return made.get();
}

} // namespace quorvel
