#pragma once

#include "sources/PhdSimulatorTagItem.h"
#include "sources/PhdTags.h"

#include <memory>
#include <vector>

namespace quorvel {

// The tag list of the simulated historian. A tag is registered by its tag-parameter text, the tag name,
// "." and the parameter ("FIC101.PV"); texts are matched trimmed and without regard to case, and adding
// a text already there keeps the one registration. The plant animates any tag name, so what is refused,
// at Add, is a text without a tag name or with a parameter the plant has no signal for (it knows PV,
// SP, OP, OUT and MV; an empty parameter reads the measurement, as PV does).
// Every member throws AutomationError (kNotLoggedOn) until the historian is logged on.
class PhdSimulatorTags : public PhdTags {
public:
    void SetLoggedOn(bool loggedOn) { loggedOn_ = loggedOn; }

    void removeAll() override;
    void Add(const QString& tagParameter) override;
    int Count() override;
    PhdTagItem* Item(const QString& tagParameter) override;

    // The registered tags in the order they were added, for the fetch to fill.
    const std::vector<std::unique_ptr<PhdSimulatorTagItem>>& Items() const { return items_; }

private:
    void RequireLoggedOn() const;
    PhdSimulatorTagItem* Find(const QString& tagParameter) const;

    bool loggedOn_ = false;
    std::vector<std::unique_ptr<PhdSimulatorTagItem>> items_;
};

} // namespace quorvel
