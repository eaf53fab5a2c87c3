#pragma once

#include "ScriptCall.h"
#include "ScriptTagItem.h"

#include "sources/PhdTags.h"

#include <QHash>
#include <QJSValue>
#include <memory>

namespace quorvel {

// The tag list of a script-served component: the object's `Tags`, with `removeAll()`, `Add(text)`,
// `Count` (a number, or a method giving one) and the item of a tag, reached as `Tags(text)` when `Tags`
// is a function or as `Tags.Item(text)`.
class ScriptComponentTags : public PhdTags {
public:
    ScriptComponentTags(std::shared_ptr<const ScriptCall> call, QJSValue component);

    void removeAll() override;
    void Add(const QString& tagParameter) override;
    int Count() override;
    PhdTagItem* Item(const QString& tagParameter) override;

private:
    QJSValue List() const;

    std::shared_ptr<const ScriptCall> call_;
    QJSValue component_;
    // Items handed out stay valid until the list changes, as the contract promises.
    QHash<QString, std::shared_ptr<ScriptTagItem>> items_;
};

} // namespace quorvel
