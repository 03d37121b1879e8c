#pragma once

#include "comm/CommSettings.h"
#include "lang/SlotTexts.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ruz {

// An IPv4 address or mask, first byte first.
using Ipv4Bytes = std::array<std::uint8_t, 4>;

std::uint32_t Ipv4Number(const Ipv4Bytes& bytes);
Ipv4Bytes Ipv4FromNumber(std::uint32_t number);

// The mask of a prefix length from 0 to 32.
Ipv4Bytes PrefixMask(int prefix);
// The prefix length of a mask whose ones are contiguous (255.255.252.0: 22); nothing otherwise.
std::optional<int> MaskPrefix(const Ipv4Bytes& mask);

// A subnet's first and last address, its network and broadcast addresses included.
struct AddressRange {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
};
AddressRange SubnetRange(const Ipv4Bytes& address, int prefix);
// The addresses a host may take in the subnet: all but the network and broadcast addresses, except
// in /31 and /32 subnets, which have neither (a point-to-point pair, a single host).
AddressRange HostRange(const Ipv4Bytes& address, int prefix);

// The settings a device gets on its network port; the gateway is absent while it is switched off.
struct NetworkSettings {
    Ipv4Bytes address{};
    Ipv4Bytes mask{};
    std::optional<Ipv4Bytes> gateway;

    bool operator==(const NetworkSettings&) const = default;
};

// One reason why a device with these settings would not work on its network.
struct NetworkProblem {
    enum class Kind {
        MaskNotContiguous,    // value: the mask
        UnspecifiedAddress,   // value: 0.0.0.0
        LoopbackAddress,      // value: in 127.0.0.0/8
        MulticastAddress,     // value: in 224.0.0.0/4
        AllOnesBroadcast,     // value: 255.255.255.255
        NetworkAddress,       // value: the address; subnet: its subnet
        BroadcastAddress,     // value: the address; subnet: its subnet
        GatewayOutsideSubnet, // value: the gateway; subnet: the address's subnet
        GatewayIsAddress,     // value: the gateway, equal to the address
        GatewayNotAHost,      // value: the gateway, the subnet's network or broadcast address
    };
    Kind kind = Kind::MaskNotContiguous;
    Ipv4Bytes value{};
    Ipv4Bytes subnet{}; // the network address, where the kind names a subnet
    int prefix = 0;

    bool operator==(const NetworkProblem&) const = default;
};

// Every problem of the settings: the mask, then the address, then the gateway while it is on. With a
// mask that is not contiguous there is no subnet to judge the address's place in or the gateway by.
std::vector<NetworkProblem> FindNetworkProblems(const NetworkSettings& settings);

// The language slots of the problems, one for each kind in its order (the value is %1, the
// subnet %2), and the question that follows them in Set Communication.
inline constexpr int SlotNetworkProblems = 441;
inline constexpr int SlotSaveAnyway = 451;

// One sentence naming the problem and its values, such as "The gateway 192.168.1.1 is not in the
// subnet 192.168.0.0/24.", in the language of the texts (built-in English by default).
std::string NetworkProblemText(const NetworkProblem& problem, const SlotTexts& texts = BuiltinSlotText);

// What Set Communication asks before saving settings that a device could not work with: every
// problem on a line, then "Save anyway?"; nothing for sound settings or byte texts that do not
// read as addresses (their own check reports those).
std::optional<std::string> NetworkWarning(const CommSettings& settings, const SlotTexts& texts);

// The network settings that ParGen.xml values give; nothing while a byte text of the address, the
// mask or (when on) the gateway fails FindInvalidEntry's rule. A gateway that is off is not read.
std::optional<NetworkSettings> ReadNetworkSettings(const CommSettings& settings);

} // namespace ruz
