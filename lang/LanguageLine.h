#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace ruz {

// Why a non-blank line sets nothing; one byte, since a file may hold millions of such lines.
enum class SkipReason : std::uint8_t {
    NotATextLine,
    NoEquals,
    SlotNotAnInteger,
    SlotOutOfRange,
    EmptyText,
    EmptyTextAfterComment,
};

// The reason in words, for a file whose slots run from 0 to slotCount-1.
std::string SkipReasonText(SkipReason reason, int slotCount);

struct BlankLine {};
struct SlotLine {
    int slot = 0;
    std::string_view text; // a part of the line
};
struct SkippedTextLine {
    SkipReason reason;
};
using LanguageLine = std::variant<BlankLine, SlotLine, SkippedTextLine>;

// What one decoded line of a language file does, accepting slots 0 .. slotCount-1.
LanguageLine ReadLanguageLine(std::string_view line, int slotCount);

} // namespace ruz
