#pragma once

#include <string>
#include <string_view>

namespace ruz::cli {

// A JSON string literal, quotes included: '"' and '\' escaped, control characters as \uXXXX,
// everything else (UTF-8 included) passed through.
std::string JsonString(std::string_view text);

} // namespace ruz::cli
