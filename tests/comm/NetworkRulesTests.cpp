/*
 * Checks the IPv4 rules for the Ethernet settings. FindNetworkProblems turns an address, a mask
 * and an optional gateway into problems, and their texts are compared word for word at the edges
 * of each rule. The file also checks the round trip from mask to prefix and the host range of each
 * prefix. Finally it checks how ReadNetworkSettings builds settings from the dialog's per-byte
 * texts and skips the gateway while it is off.
 */
#include "comm/NetworkRules.h"
#include "update/UComon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ruz {
namespace {

// Unwraps the parsed address; every text passed here is a well-formed dotted address.
Ipv4Bytes Ip(const std::string& text) {
    return ReadIpAddress(text).value();
}

// One parameter row: the settings as dotted texts and the exact problem texts expected, in the
// order they are reported.
struct RulesCase {
    std::string address;
    std::string mask;
    std::string gateway; // empty: off
    std::vector<std::string> problems;
};

void PrintTo(const RulesCase& c, std::ostream* out) {
    *out << c.address << " " << c.mask << " gateway " << (c.gateway.empty() ? "off" : c.gateway);
}

class NetworkRules : public ::testing::TestWithParam<RulesCase> {};

TEST_P(NetworkRules, namesEachProblemWithItsValues) {
    const RulesCase& c = GetParam();
    // The gateway starts absent and is set only when the row gives one, as ReadNetworkSettings
    // leaves it while the gateway is off.
    NetworkSettings settings{Ip(c.address), Ip(c.mask), std::nullopt};
    if (!c.gateway.empty())
        settings.gateway = Ip(c.gateway);
    std::vector<std::string> texts;
    // Each problem is turned into text so a mismatch shows the wording; comparing the vectors also
    // checks the count and the order.
    for (const NetworkProblem& problem : FindNetworkProblems(settings))
        texts.push_back(NetworkProblemText(problem));
    EXPECT_EQ(texts, c.problems);
}

// Shared ending of every text about the /24 subnet in the rows below, closing full stop included.
const std::string Net24 = "the subnet 192.168.0.0/24.";

// The rows test the address rules first, then the gateway rules. The last row breaks both and
// shows that the address problem is listed before the gateway's.
INSTANTIATE_TEST_SUITE_P(
    EachRuleAtItsEdges, NetworkRules,
    ::testing::Values(
        // The address within its subnet: first and last host pass, the subnet's own addresses do not.
        RulesCase{"192.168.0.1", "255.255.255.0", "", {}},
        RulesCase{"192.168.0.254", "255.255.255.0", "192.168.0.1", {}},
        RulesCase{"192.168.0.0",
                  "255.255.255.0",
                  "",
                  {"The address 192.168.0.0 is the network address of " + Net24}},
        RulesCase{"192.168.0.255",
                  "255.255.255.0",
                  "",
                  {"The address 192.168.0.255 is the broadcast address of " + Net24}},
        RulesCase{"10.1.2.6", "255.255.255.252", "10.1.2.5", {}},
        RulesCase{"10.1.2.4",
                  "255.255.255.252",
                  "",
                  {"The address 10.1.2.4 is the network address of the subnet 10.1.2.4/30."}},
        // /31 and /32 have no network or broadcast address: both ends are hosts.
        RulesCase{"10.1.2.4", "255.255.255.254", "10.1.2.5", {}},
        RulesCase{"10.1.2.5", "255.255.255.254", "10.1.2.4", {}},
        RulesCase{"10.1.2.255", "255.255.255.255", "", {}},
        RulesCase{"10.1.2.0",
                  "255.255.255.255",
                  "10.1.2.1",
                  {"The gateway 10.1.2.1 is not in the subnet 10.1.2.0/32."}},
        // /0: every address is in the subnet; its ends are the all-zero and all-one addresses.
        RulesCase{"10.1.2.3", "0.0.0.0", "200.1.1.1", {}},
        // Masks whose ones are not contiguous: nothing can be said about the subnet.
        RulesCase{"192.168.0.0",
                  "255.0.255.0",
                  "10.0.0.1",
                  {"The subnet mask 255.0.255.0 is not valid: its ones are not contiguous."}},
        RulesCase{"192.168.0.5",
                  "255.255.255.1",
                  "",
                  {"The subnet mask 255.255.255.1 is not valid: its ones are not contiguous."}},
        // Addresses no device can have, whatever the mask.
        RulesCase{
            "0.0.0.0", "0.0.0.0", "", {"The address 0.0.0.0 means no address; a device cannot have it."}},
        RulesCase{"127.0.0.1",
                  "255.0.0.0",
                  "",
                  {"The address 127.0.0.1 is a loopback address (127.0.0.0/8); a device cannot have it."}},
        RulesCase{
            "127.255.255.254",
            "255.255.255.0",
            "",
            {"The address 127.255.255.254 is a loopback address (127.0.0.0/8); a device cannot have it."}},
        RulesCase{"126.255.255.254", "255.255.255.0", "", {}},
        RulesCase{"128.0.0.1", "255.255.255.0", "", {}},
        RulesCase{
            "224.0.0.1",
            "255.255.255.0",
            "",
            {"The address 224.0.0.1 is a multicast address (224.0.0.0 to 239.255.255.255); a device cannot "
             "have it."}},
        RulesCase{
            "239.255.255.254",
            "255.255.255.0",
            "",
            {"The address 239.255.255.254 is a multicast address (224.0.0.0 to 239.255.255.255); a device "
             "cannot have it."}},
        RulesCase{"223.255.255.254", "255.255.255.0", "", {}},
        RulesCase{
            "255.255.255.255",
            "255.255.255.255",
            "",
            {"The address 255.255.255.255 is the broadcast address of every network; a device cannot have "
             "it."}},
        // The gateway: at the subnet's edges, just outside them, on the address itself.
        RulesCase{
            "192.168.0.10", "255.255.255.0", "192.168.1.1", {"The gateway 192.168.1.1 is not in " + Net24}},
        RulesCase{"192.168.0.10",
                  "255.255.255.0",
                  "192.167.255.254",
                  {"The gateway 192.167.255.254 is not in " + Net24}},
        RulesCase{"192.168.0.10",
                  "255.255.255.0",
                  "192.168.0.10",
                  {"The gateway 192.168.0.10 is the device's own address."}},
        RulesCase{"192.168.0.10",
                  "255.255.255.0",
                  "192.168.0.255",
                  {"The gateway 192.168.0.255 is the network or broadcast address of " + Net24}},
        RulesCase{"192.168.0.10",
                  "255.255.255.0",
                  "192.168.0.0",
                  {"The gateway 192.168.0.0 is the network or broadcast address of " + Net24}},
        RulesCase{"192.168.3.10", "255.255.252.0", "192.168.0.1", {}},
        // Problems of the address and of the gateway are both named.
        RulesCase{"192.168.0.255",
                  "255.255.255.0",
                  "192.168.1.1",
                  {"The address 192.168.0.255 is the broadcast address of " + Net24,
                   "The gateway 192.168.1.1 is not in " + Net24}}));

// Every prefix from 0 to 32 must survive the trip to a mask and back.
TEST(NetworkRules, prefixesAndHostRanges) {
    for (int prefix = 0; prefix <= 32; ++prefix)
        EXPECT_EQ(MaskPrefix(PrefixMask(prefix)), prefix);
    EXPECT_EQ(MaskPrefix(Ip("255.0.255.0")), std::nullopt);
    EXPECT_EQ(MaskPrefix(Ip("0.0.0.255")), std::nullopt);

    // Formats the first and last usable host of the address's subnet as dotted "first-last" text.
    const auto hosts = [](const std::string& address, int prefix) {
        const AddressRange range = HostRange(Ip(address), prefix);
        return DottedAddress(Ipv4FromNumber(range.first)) + "-" + DottedAddress(Ipv4FromNumber(range.last));
    };
    EXPECT_EQ(hosts("192.168.5.77", 22), "192.168.4.1-192.168.7.254");
    // /30: 77 & 252 = 76, so the block is .76 to .79 and only .77 and .78 are hosts.
    EXPECT_EQ(hosts("192.168.5.77", 30), "192.168.5.77-192.168.5.78");
    // /31 keeps both ends as hosts, so the whole block .76 to .77 is returned.
    EXPECT_EQ(hosts("192.168.5.77", 31), "192.168.5.76-192.168.5.77");
    // /32 is the address alone, first and last alike.
    EXPECT_EQ(hosts("192.168.5.77", 32), "192.168.5.77-192.168.5.77");
}

// Starting from the default CommSettings, only the last address byte changes; "007" reads as 7, so
// leading zeros are taken as decimal.
TEST(NetworkRules, readsTheDialogsByteTextsAndSkipsAGatewayThatIsOff) {
    CommSettings settings;
    settings.Ethernet_IP4 = "007";
    // The gateway's first byte is unreadable on purpose, to show that it is not read while the
    // gateway is off.
    settings.Ethernet_GAT1 = "not read while off";
    const std::optional<NetworkSettings> off = ReadNetworkSettings(settings);
    ASSERT_TRUE(off);
    EXPECT_EQ(off->address, Ip("192.168.0.7"));
    EXPECT_EQ(off->mask, Ip("255.255.255.0"));
    // An unchecked gateway gives no gateway at all, not a zero address.
    EXPECT_EQ(off->gateway, std::nullopt);

    // With the gateway on, the same unreadable byte makes the whole read fail.
    settings.Ethernet_En_GAT = true;
    EXPECT_EQ(ReadNetworkSettings(settings), std::nullopt);
    // Once that byte is readable, the gateway's other bytes come from the defaults, giving
    // 192.168.0.1.
    settings.Ethernet_GAT1 = "192";
    EXPECT_EQ(ReadNetworkSettings(settings)->gateway, Ip("192.168.0.1"));
}

} // namespace
} // namespace ruz
