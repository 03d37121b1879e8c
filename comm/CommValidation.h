#pragma once

#include "comm/CommSettings.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace ruz {

// Language slots of the validation messages, one for each row of byte fields.
inline constexpr int IpAddressMessageSlot = 479;
inline constexpr int SubnetMaskMessageSlot = 488;
inline constexpr int GatewayMessageSlot = 496;

// A byte text passes when the program's integer rule reads it as a number from 0 to 255; the image
// loader reads the same texts by the same rule, so whatever passes here compiles unchanged.
bool IsByteText(std::string_view text);
// The value of a byte text that passes.
std::optional<std::uint8_t> ByteTextValue(std::string_view text);

struct InvalidEntry {
    std::string_view element; // the byte text's element, e.g. "Ethernet_SM4"
    int messageSlot = 0;
};

// The first byte text that fails: the address row, then the mask row, then the gateway row only
// while the gateway is enabled; each row from its first byte to its fourth. Codes are not checked.
std::optional<InvalidEntry> FindInvalidEntry(const CommSettings& settings);

} // namespace ruz
