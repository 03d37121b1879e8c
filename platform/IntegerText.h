#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace ruz {

// The program's one integer rule for texts read from files: an optional sign ("+" or "-") and
// decimal digits, nothing else (no blanks, no hex), within the 32-bit signed range.
std::optional<std::int32_t> ParseIntegerText(std::string_view text);

// How strictly a byte text is read. Every reader takes decimal digits worth 0 to 255 and nothing
// else: no blanks (callers that allow them trim first) and no hex.
struct ByteTextRule {
    // A "+" or "-" may come first, as the integer rule allows ("-0" is 0): the settings file's
    // byte texts are read so, and whatever passes must compile unchanged.
    bool sign = false;
    // "007" is 7. Without them only "0" itself starts with a zero, as the system's own address
    // reader wants, so that no reader can take "010" for octal 8.
    bool leadingZeros = true;
};

// The one byte rule: the integer rule within 0 to 255, under the reader's rule.
std::optional<std::uint8_t> ParseByteText(std::string_view text, ByteTextRule rule = {});

// A numeric IPv4 address exactly as the system reads one: four bytes without sign or leading zeros,
// joined by single dots, nothing before, between or after them.
std::optional<std::array<std::uint8_t, 4>> ParseDottedQuad(std::string_view text);

} // namespace ruz
