/*
 * Builds the network part of the "Device Not Found!" message from this computer's interfaces and
 * the device's address. OnSubnet compares two addresses under a mask made from the interface's
 * prefix length. NetworkDetails walks the interface list once, adding one line per interface and
 * remembering the first interface whose subnet holds the device, then ends with a sentence naming
 * that interface or saying that none matched.
 */
#include "update/DeviceNotFound.h"

#include "update/UComon.h"

namespace ruz {
namespace {

std::uint32_t Number(const std::array<std::uint8_t, 4>& bytes) {
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 |
           bytes[3];
}

std::string WithPrefix(const NetworkInterface& interface) {
    return DottedAddress(interface.address) + "/" + std::to_string(interface.prefixLength);
}

} // namespace

bool OnSubnet(const NetworkInterface& interface, const std::array<std::uint8_t, 4>& address) {
    // A prefix of zero or less matches every address; the early return also avoids shifting a
    // 32-bit value by 32, which is undefined.
    if (interface.prefixLength <= 0)
        return true;
    const int prefix = interface.prefixLength > 32 ? 32 : interface.prefixLength;
    const std::uint32_t mask = ~std::uint32_t{0} << (32 - prefix);
    return (Number(interface.address) & mask) == (Number(address) & mask);
}

std::string NetworkDetails(const Result<std::vector<NetworkInterface>>& interfaces,
                           const std::string& deviceAddress, const SlotTexts& texts) {
    std::string details = FillSlot(texts, SlotInterfacesHeader);
    // When the interfaces could not be listed, the header is followed by the listing error alone.
    if (!interfaces)
        return details + "\n" + interfaces.error();
    // An unreadable device address still lists every interface; it only leaves onSubnet null, so
    // the closing sentence says no interface holds it.
    const Result<std::array<std::uint8_t, 4>> device = ReadIpAddress(deviceAddress, texts);
    const NetworkInterface* onSubnet = nullptr;
    for (const NetworkInterface& interface : interfaces.value()) {
        details += "\n    " + interface.name + "  " + WithPrefix(interface);
        if (!onSubnet && device && OnSubnet(interface, device.value()))
            onSubnet = &interface;
    }
    if (onSubnet)
        return details + "\n" +
               FillSlot(texts, SlotInterfaceOnSubnet, {onSubnet->name, WithPrefix(*onSubnet), deviceAddress});
    return details + "\n" + FillSlot(texts, SlotNoInterfaceOnSubnet, {deviceAddress});
}

} // namespace ruz
