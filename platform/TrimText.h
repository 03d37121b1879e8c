#pragma once

#include <string_view>

namespace ruz {

// Removes leading and trailing characters whose code is U+0020 or below: blanks, tabs, line ends
// and other controls. Bytes of that range never occur inside a UTF-8 multi-byte character, so
// this works on UTF-8 directly.
std::string_view TrimControls(std::string_view text);

} // namespace ruz
