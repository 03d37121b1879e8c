#pragma once

#include "platform/Result.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ruz {

// One IPv4 address of a network interface.
struct NetworkInterface {
    std::string name;
    std::array<std::uint8_t, 4> address{};
    int prefixLength = 32; // of the subnet mask

    bool operator==(const NetworkInterface&) const = default;
};

// This computer's network interfaces, read only: nothing is sent.
class NetworkInterfaces {
public:
    virtual ~NetworkInterfaces() = default;
    // The IPv4 addresses of the interfaces that are up, in the system's order.
    virtual Result<std::vector<NetworkInterface>> ipv4() const = 0;
};

class SystemNetworkInterfaces final : public NetworkInterfaces {
public:
    Result<std::vector<NetworkInterface>> ipv4() const override;
};

} // namespace ruz
