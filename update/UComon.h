#pragma once

#include "platform/Result.h"
#include "update/UpdateTexts.h"

#include <array>
#include <cstdint>
#include <string>

namespace ruz {

// Splits a dotted IPv4 text into its four parts, each trimmed of blanks and control characters.
// True when there are four parts and each is a decimal number from 0 to 255. Further dots stay in
// part4 (and make it fail); on false the parts may be partly set.
bool SplitIpAddress(const std::string& text, std::string& part1, std::string& part2, std::string& part3,
                    std::string& part4);

// The four bytes of a text SplitIpAddress accepts; the error (slot 660) names the text.
Result<std::array<std::uint8_t, 4>> ReadIpAddress(const std::string& text,
                                                  const SlotTexts& texts = BuiltinSlotText);

// The canonical dotted form ("127.0.0.1") of a text SplitIpAddress accepts, blanks and leading zeros
// dropped: some readers take "010" for octal 8, and the updater must go to the host that was checked.
Result<std::string> CanonicalIpAddress(const std::string& text, const SlotTexts& texts = BuiltinSlotText);
// The same for the texts of the four address fields, joined with dots.
Result<std::string> CanonicalIpAddress(const std::array<std::string, 4>& fields,
                                       const SlotTexts& texts = BuiltinSlotText);

// "a.b.c.d" in decimal.
std::string DottedAddress(const std::array<std::uint8_t, 4>& bytes);

} // namespace ruz
