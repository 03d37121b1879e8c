#pragma once

#include <span>
#include <string_view>

namespace ruz {

inline constexpr int BuiltinSlotCount = 800;
// The text of every built-in slot that is not listed in BuiltinTexts().
inline constexpr std::string_view BuiltinBlankText = " ";

struct BuiltinText {
    int slot = 0;
    std::string_view text;
};

// The built-in English texts other than the single blank, in ascending slot order.
std::span<const BuiltinText> BuiltinTexts();

} // namespace ruz
