/*
 * Turns the dialog's address, mask and gateway texts into 32-bit numbers, judges whether a device
 * could work with them, and phrases each problem in the language texts. ReadNetworkSettings gives
 * numbers only when every needed text reads as a byte. FindNetworkProblems then lists the problems
 * in a fixed order, and NetworkWarning joins their sentences and appends the save-anyway question.
 * Addresses are handled as numbers with the first byte highest, so masks and ranges reduce to
 * shifts and bitwise operations.
 */
#include "comm/NetworkRules.h"

#include "comm/CommValidation.h"
#include "update/UComon.h"

#include <bit>

namespace ruz {
namespace {

using Kind = NetworkProblem::Kind;

std::uint32_t PrefixBits(int prefix) {
    // Shifting a 32-bit value by 32 is undefined, so prefix 0 yields no ones directly. Prefix 24
    // gives 0xFFFFFF00.
    return prefix <= 0 ? 0 : ~std::uint32_t{0} << (32 - prefix);
}

bool HasSubnetAddresses(int prefix) {
    // /31 and /32 subnets have no network or broadcast address, so the first and last addresses
    // are reserved only up to /30.
    return prefix <= 30;
}

// The problem of an address that no device can have whatever its subnet.
std::optional<Kind> SpecialAddress(std::uint32_t address) {
    if (address == 0)
        return Kind::UnspecifiedAddress;
    if (address == 0xFFFFFFFF)
        return Kind::AllOnesBroadcast;
    if (address >> 24 == 127)
        return Kind::LoopbackAddress;
    if (address >> 28 == 0xE)
        return Kind::MulticastAddress;
    return std::nullopt;
}

std::string Subnet(const NetworkProblem& problem) {
    return DottedAddress(problem.subnet) + "/" + std::to_string(problem.prefix);
}

// The four bytes of a row of byte texts, from its first element on.
std::optional<Ipv4Bytes> ReadRow(const CommSettings& settings, std::size_t firstElement) {
    Ipv4Bytes bytes{};
    for (std::size_t i = 0; i < 4; ++i) {
        const std::optional<std::uint8_t> byte =
            ByteTextValue(settings.*ByteTextElements[firstElement + i].member);
        // One byte text that does not read makes the whole row absent.
        if (!byte)
            return std::nullopt;
        bytes[i] = *byte;
    }
    return bytes;
}

} // namespace

std::uint32_t Ipv4Number(const Ipv4Bytes& bytes) {
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 |
           bytes[3];
}

Ipv4Bytes Ipv4FromNumber(std::uint32_t number) {
    return {static_cast<std::uint8_t>(number >> 24), static_cast<std::uint8_t>(number >> 16),
            static_cast<std::uint8_t>(number >> 8), static_cast<std::uint8_t>(number)};
}

Ipv4Bytes PrefixMask(int prefix) {
    return Ipv4FromNumber(PrefixBits(prefix));
}

std::optional<int> MaskPrefix(const Ipv4Bytes& mask) {
    const std::uint32_t bits = Ipv4Number(mask);
    const int prefix = std::countl_one(bits);
    if (PrefixBits(prefix) != bits)
        return std::nullopt;
    return prefix;
}

AddressRange SubnetRange(const Ipv4Bytes& address, int prefix) {
    const std::uint32_t network = Ipv4Number(address) & PrefixBits(prefix);
    return {network, network | ~PrefixBits(prefix)};
}

AddressRange HostRange(const Ipv4Bytes& address, int prefix) {
    const AddressRange subnet = SubnetRange(address, prefix);
    if (!HasSubnetAddresses(prefix))
        return subnet;
    return {subnet.first + 1, subnet.last - 1};
}

std::vector<NetworkProblem> FindNetworkProblems(const NetworkSettings& settings) {
    std::vector<NetworkProblem> problems;
    const std::optional<int> prefix = MaskPrefix(settings.mask);
    if (!prefix)
        problems.push_back({Kind::MaskNotContiguous, settings.mask});

    const std::uint32_t address = Ipv4Number(settings.address);
    const AddressRange subnet = prefix ? SubnetRange(settings.address, *prefix) : AddressRange{};
    const auto inSubnet = [&](Kind kind, const Ipv4Bytes& value) {
        // This dereferences prefix, so it is reached only on paths that have already tested for a
        // prefix.
        return NetworkProblem{kind, value, Ipv4FromNumber(subnet.first), *prefix};
    };
    // The subnet's own addresses, for the address and the gateway alike.
    const auto subnetAddress = [&](std::uint32_t value) -> std::optional<Kind> {
        if (!prefix || !HasSubnetAddresses(*prefix))
            return std::nullopt;
        if (value == subnet.first)
            return Kind::NetworkAddress;
        if (value == subnet.last)
            return Kind::BroadcastAddress;
        return std::nullopt;
    };

    if (const std::optional<Kind> special = SpecialAddress(address))
        problems.push_back({*special, settings.address});
    else if (const std::optional<Kind> own = subnetAddress(address))
        problems.push_back(inSubnet(*own, settings.address));

    if (!settings.gateway)
        return problems;
    const std::uint32_t gateway = Ipv4Number(*settings.gateway);
    // At most one gateway problem is reported. Equality with the address is tested first, so it
    // wins over the other two tests.
    if (gateway == address)
        problems.push_back({Kind::GatewayIsAddress, *settings.gateway});
    else if (prefix && (gateway < subnet.first || gateway > subnet.last))
        problems.push_back(inSubnet(Kind::GatewayOutsideSubnet, *settings.gateway));
    else if (subnetAddress(gateway))
        problems.push_back(inSubnet(Kind::GatewayNotAHost, *settings.gateway));
    return problems;
}

std::string NetworkProblemText(const NetworkProblem& problem, const SlotTexts& texts) {
    // The kinds in their order are the slots from SlotNetworkProblems on.
    const int slot = SlotNetworkProblems + static_cast<int>(problem.kind);
    std::vector<std::string> values = {DottedAddress(problem.value)};
    switch (problem.kind) {
    case Kind::NetworkAddress:
    case Kind::BroadcastAddress:
    case Kind::GatewayOutsideSubnet:
    case Kind::GatewayNotAHost:
        values.push_back(Subnet(problem));
        break;
    default:
        break;
    }
    return FillSlot(texts, slot, values);
}

std::optional<NetworkSettings> ReadNetworkSettings(const CommSettings& settings) {
    const std::optional<Ipv4Bytes> address = ReadRow(settings, 0);
    const std::optional<Ipv4Bytes> mask = ReadRow(settings, 4);
    if (!address || !mask)
        return std::nullopt;
    NetworkSettings network{*address, *mask, std::nullopt};
    if (settings.Ethernet_En_GAT) {
        // The gateway is read only while the flag is on, so an unreadable gateway text is ignored
        // while the gateway is off.
        network.gateway = ReadRow(settings, 8);
        if (!network.gateway)
            return std::nullopt;
    }
    return network;
}

std::optional<std::string> NetworkWarning(const CommSettings& settings, const SlotTexts& texts) {
    const std::optional<NetworkSettings> network = ReadNetworkSettings(settings);
    if (!network)
        return std::nullopt;
    const std::vector<NetworkProblem> problems = FindNetworkProblems(*network);
    if (problems.empty())
        return std::nullopt;
    std::string warning;
    for (const NetworkProblem& problem : problems)
        warning += NetworkProblemText(problem, texts) + "\n";
    // Each problem line ends in a newline, and one more newline leaves a blank line before the
    // question.
    return warning + "\n" + FillSlot(texts, SlotSaveAnyway);
}

} // namespace ruz
