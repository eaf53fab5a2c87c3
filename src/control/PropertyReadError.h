#pragma once

#include "common/AutomationError.h"

namespace quorvel {

// The error that stopped reading a property bag, with the key whose value could not be read or
// applied, so the container can tell the user where in a hand-edited file to look.
class PropertyReadError : public AutomationError {
public:
    PropertyReadError(const QString& key, const AutomationError& cause)
        : AutomationError(cause.Number(), cause.Description()), key_(key)
    {
    }

    const QString& Key() const { return key_; }

private:
    QString key_;
};

} // namespace quorvel
