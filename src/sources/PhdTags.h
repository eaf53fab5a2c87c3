#pragma once

#include <QString>

namespace quorvel {

class PhdTagItem;

// The tag list of a historian component: what the next fetch reads. Every member throws
// AutomationError on failure.
class PhdTags {
public:
    virtual ~PhdTags() = default;

    virtual void removeAll() = 0;
    // Registers a tag by its tag-parameter text (the tag name with its parameter).
    virtual void Add(const QString& tagParameter) = 0;
    virtual int Count() = 0;
    // The item registered under the same text given to Add. Owned by the component and valid until the
    // list changes; never null: a text that was not added throws AutomationError instead.
    virtual PhdTagItem* Item(const QString& tagParameter) = 0;
};

} // namespace quorvel
