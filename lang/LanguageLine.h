#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace ruz {

// Removes leading and trailing characters whose code is U+0020 or below. Bytes of that range
// never occur inside a UTF-8 multi-byte character, so this works on UTF-8 directly.
std::string_view TrimControls(std::string_view text);

struct BlankLine {};
struct SlotLine {
    int slot = 0;
    std::string text;
};
struct SkippedTextLine {
    std::string reason;
};
using LanguageLine = std::variant<BlankLine, SlotLine, SkippedTextLine>;

// What one decoded line of a language file does, accepting slots 0 .. slotCount-1.
LanguageLine ReadLanguageLine(std::string_view line, int slotCount);

} // namespace ruz
