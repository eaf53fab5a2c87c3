#pragma once

namespace quorvel {

class GraphOCX;
class PropertyBag;

// The persisted keys of the control: their stored forms, defaults, the order in which they are read
// and how each is applied.
class PropertyPersistence {
public:
    // Reads and applies every key in order; throws PropertyReadError, naming the key, at the first
    // value that cannot be read or applied, leaving what was already applied.
    static void Read(GraphOCX& control, PropertyBag& bag);
    // Writes every stored key; a key whose value cannot be read or written is skipped.
    static void Write(GraphOCX& control, PropertyBag& bag);
};

} // namespace quorvel
