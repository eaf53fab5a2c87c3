#pragma once

#include "ScriptCall.h"

#include "sources/PhdTagItem.h"

#include <QJSValue>
#include <memory>

namespace quorvel {

// A tag item served by a script object. Its `UnpackResults(values, timestamps, confidences)` fills the
// three arrays it is given, as a by-reference call would, or returns an object with those three members;
// anything there that is not an array reads as no samples.
class ScriptTagItem : public PhdTagItem {
public:
    ScriptTagItem(std::shared_ptr<const ScriptCall> call, QJSValue object);

    void UnpackResults(QVariantList& values, QVariantList& timestamps, QVariantList& confidences) override;

private:
    std::shared_ptr<const ScriptCall> call_;
    QJSValue object_;
};

} // namespace quorvel
