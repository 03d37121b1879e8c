// Prints this computer's IPv4 interfaces as the update sees them, then for each address given what
// "Device Not Found!" would add. Run by the tests inside network namespaces they create.

#include "platform/NetworkInterfaces.h"
#include "update/DeviceNotFound.h"
#include "update/UComon.h"

#include <iostream>

int main(int argc, char** argv) {
    const ruz::SystemNetworkInterfaces system;
    const auto interfaces = system.ipv4();
    if (!interfaces) {
        std::cout << interfaces.error() << '\n';
        return 1;
    }
    for (const ruz::NetworkInterface& interface : interfaces.value())
        std::cout << interface.name << ' ' << ruz::DottedAddress(interface.address) << '/'
                  << interface.prefixLength << '\n';
    for (int i = 1; i < argc; ++i)
        std::cout << "--\n" << ruz::NetworkDetails(interfaces, argv[i]) << '\n';
    return 0;
}
