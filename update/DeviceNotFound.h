#pragma once

#include "platform/NetworkInterfaces.h"
#include "platform/Result.h"
#include "update/UpdateTexts.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ruz {

// Whether the address lies in the subnet of the interface's address.
bool OnSubnet(const NetworkInterface& interface, const std::array<std::uint8_t, 4>& address);

// What this computer can see, added to "Device Not Found!": its IPv4 interfaces with address and
// prefix, and whether one of them is on a subnet holding the device's address (a device on
// another subnet than the computer is the most common reason it is not found). Nothing is sent.
std::string NetworkDetails(const Result<std::vector<NetworkInterface>>& interfaces,
                           const std::string& deviceAddress, const SlotTexts& texts = BuiltinSlotText);

} // namespace ruz
