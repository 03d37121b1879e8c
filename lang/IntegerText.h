#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace ruz {

// The program's one integer rule for texts read from files: an optional sign ("+" or "-") and
// decimal digits, nothing else (no blanks, no hex), within the 32-bit signed range.
std::optional<std::int32_t> ParseIntegerText(std::string_view text);

} // namespace ruz
