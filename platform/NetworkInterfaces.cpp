/*
 * Lists the IPv4 addresses of the interfaces that are up by walking the system's getifaddrs list,
 * which the unique_ptr with AddressListFree frees on every return. HostOrder turns each entry's
 * address and mask into host order. The address is split into four bytes, most significant first,
 * and the prefix is counted from the mask.
 */
#include "platform/NetworkInterfaces.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <memory>

namespace ruz {
namespace {

struct AddressListFree {
    void operator()(ifaddrs* list) const { ::freeifaddrs(list); }
};

// Only meaningful for an AF_INET sockaddr; after ntohl the top byte is the first octet.
std::uint32_t HostOrder(const sockaddr* address) {
    return ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr);
}

} // namespace

Result<std::vector<NetworkInterface>> SystemNetworkInterfaces::ipv4() const {
    ifaddrs* raw = nullptr;
    if (::getifaddrs(&raw) != 0)
        return Error{std::string("cannot list the network interfaces: ") + std::strerror(errno)};
    const std::unique_ptr<ifaddrs, AddressListFree> list(raw);
    std::vector<NetworkInterface> interfaces;
    for (const ifaddrs* entry = list.get(); entry != nullptr; entry = entry->ifa_next) {
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET ||
            !(entry->ifa_flags & IFF_UP))
            continue;
        const std::uint32_t address = HostOrder(entry->ifa_addr);
        NetworkInterface interface;
        interface.name = entry->ifa_name;
        interface.address = {static_cast<std::uint8_t>(address >> 24),
                             static_cast<std::uint8_t>(address >> 16),
                             static_cast<std::uint8_t>(address >> 8), static_cast<std::uint8_t>(address)};
        // The mask's leading ones; a mask that is not contiguous counts only those.
        if (entry->ifa_netmask != nullptr)
            interface.prefixLength = std::countl_one(HostOrder(entry->ifa_netmask));
        // An entry with no netmask keeps the default prefix length of 32.
        interfaces.push_back(std::move(interface));
    }
    return interfaces;
}

} // namespace ruz
