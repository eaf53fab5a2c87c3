#pragma once

#include <string_view>

namespace quorvel {

// One attribute of an element of a web history answer, by local name, as the parser hands it to the
// answer handler; both views live only for the length of the callback.
struct WebAttribute {
    std::string_view name;
    std::string_view value;
};

} // namespace quorvel
