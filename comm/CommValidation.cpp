/*
 * Checks the Ethernet byte texts of a settings record row by row and reports the first one that
 * does not read as a byte, together with the message slot of its row. Each row covers four
 * consecutive entries of ByteTextElements from its firstElement on, so the table order in
 * CommSettings.h decides which fields a row covers.
 */
#include "comm/CommValidation.h"

#include "platform/IntegerText.h"

#include <array>

namespace ruz {
namespace {

struct ByteRow {
    std::size_t firstElement; // position in ByteTextElements
    int messageSlot;
};

constexpr std::array<ByteRow, 3> Rows{{
    {0, IpAddressMessageSlot},
    {4, SubnetMaskMessageSlot},
    {8, GatewayMessageSlot},
}};
// This is the gateway row's index in Rows. The gateway row is last, so breaking there while the
// flag is off skips only the gateway.
constexpr std::size_t GatewayRow = 2;

} // namespace

bool IsByteText(std::string_view text) {
    return ByteTextValue(text).has_value();
}

std::optional<std::uint8_t> ByteTextValue(std::string_view text) {
    return ParseByteText(text, {.sign = true});
}

std::optional<InvalidEntry> FindInvalidEntry(const CommSettings& settings) {
    for (std::size_t row = 0; row < Rows.size(); ++row) {
        if (row == GatewayRow && !settings.Ethernet_En_GAT)
            break;
        for (std::size_t i = Rows[row].firstElement; i < Rows[row].firstElement + 4; ++i) {
            const ByteTextElement& element = ByteTextElements[i];
            if (!IsByteText(settings.*element.member))
                return InvalidEntry{element.name, Rows[row].messageSlot};
        }
    }
    return std::nullopt;
}

} // namespace ruz
