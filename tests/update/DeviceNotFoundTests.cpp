/*
 * Tests for the diagnosis shown when a device does not answer. OnSubnet decides from an
 * interface's address and prefix length whether a device address shares its subnet. NetworkDetails
 * turns an interface list, or an error from listing, into the text the dialog adds to its warning.
 * The last test reads the system's real list inside a network namespace set up by the test.
 */
#include "update/DeviceNotFound.h"

#include "NetworkNamespace.h"
#include "ScriptedInterfaces.h"

#include <gtest/gtest.h>

namespace ruz {
namespace {

using test::ScriptedInterfaces;

TEST(OnSubnet, prefixDecidesWhichAddressesShareTheSubnet) {
    struct Case {
        NetworkInterface interface;
        std::array<std::uint8_t, 4> device;
        bool onSubnet;
    };
    // A /22 spans third bytes 0 to 3, so 1.10 shares a subnet with 2.205 but 4.10 does not; /0
    // matches any address, and /32 matches only the same address.
    for (const Case& c : std::vector<Case>{
             {{"eth0", {192, 168, 2, 10}, 24}, {192, 168, 2, 205}, true},
             {{"eth0", {192, 168, 1, 10}, 24}, {192, 168, 2, 205}, false},
             {{"eth0", {192, 168, 1, 10}, 22}, {192, 168, 2, 205}, true},
             {{"eth0", {192, 168, 4, 10}, 22}, {192, 168, 2, 205}, false},
             {{"eth0", {10, 0, 0, 1}, 0}, {192, 168, 2, 205}, true},
             {{"eth0", {192, 168, 2, 205}, 32}, {192, 168, 2, 205}, true},
             {{"eth0", {192, 168, 2, 204}, 32}, {192, 168, 2, 205}, false},
             {{"lo", {127, 0, 0, 1}, 8}, {127, 9, 9, 9}, true},
         }) {
        // The trace shows the third byte and the prefix, which tell the failing case apart.
        SCOPED_TRACE(testing::Message() << int(c.interface.address[2]) << "/" << c.interface.prefixLength);
        EXPECT_EQ(OnSubnet(c.interface, c.device), c.onSubnet);
    }
}

TEST(NetworkDetails, listsTheInterfacesAndSaysWhetherOneSharesTheDevicesSubnet) {
    const ScriptedInterfaces interfaces({{"lo", {127, 0, 0, 1}, 8}, {"eth0", {192, 168, 1, 10}, 24}});
    EXPECT_EQ(NetworkDetails(interfaces.ipv4(), "192.168.2.205"),
              "IPv4 network interfaces of this computer:\n    lo  127.0.0.1/8\n    eth0  192.168.1.10/24\n"
              "No network interface of this computer is on a subnet with 192.168.2.205.");
    EXPECT_EQ(NetworkDetails(interfaces.ipv4(), "192.168.1.77"),
              "IPv4 network interfaces of this computer:\n    lo  127.0.0.1/8\n    eth0  192.168.1.10/24\n"
              "The interface eth0 (192.168.1.10/24) is on a subnet with 192.168.1.77.");
    // When listing fails, the error text replaces the list and no subnet sentence follows.
    EXPECT_EQ(NetworkDetails(Error{"cannot list the network interfaces: x"}, "192.168.1.77"),
              "IPv4 network interfaces of this computer:\ncannot list the network interfaces: x");
}

// The system's own list, in a namespace whose interfaces and addresses the test chose. A veth pair
// stands in for a network card; only one end is up. Nothing is sent anywhere.
class InterfacesNamespace : public test::NetworkNamespace {};

TEST_F(InterfacesNamespace, systemListShowsTheInterfacesThatAreUpWithTheirPrefix) {
    // v1 gets an address but is never set up, so only lo and v0 appear. The probe prints the raw
    // list, then the details for each address after a "--" line.
    const std::string out =
        Inside({}, "ip link add v0 type veth peer name v1 && ip addr add 192.0.2.1/24 dev v0"
                   " && ip addr add 198.51.100.9/30 dev v1 && ip link set v0 up && " +
                       std::string(INTERFACES_PROBE) + " 192.0.2.77 203.0.113.5");
    EXPECT_EQ(out,
              "lo 127.0.0.1/8\nv0 192.0.2.1/24\n"
              "--\nIPv4 network interfaces of this computer:\n    lo  127.0.0.1/8\n    v0  192.0.2.1/24\n"
              "The interface v0 (192.0.2.1/24) is on a subnet with 192.0.2.77.\n"
              "--\nIPv4 network interfaces of this computer:\n    lo  127.0.0.1/8\n    v0  192.0.2.1/24\n"
              "No network interface of this computer is on a subnet with 203.0.113.5.\n");
}

} // namespace
} // namespace ruz
