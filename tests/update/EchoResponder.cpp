// Answers every echo request to 127.0.0.2 with one chosen fault while a command runs, so that tests
// can see which replies the echo client takes for the device's. Meant for a network namespace of the
// test's own with the system's echo replies switched off; it refuses to run where there is any
// interface but the loopback.
// usage: echo_responder FAULT COMMAND [ARG...]
// Prints "replies=N" once the command has ended and exits with the command's status.

#include "platform/IcmpEcho.h"
#include "platform/PosixSupport.h"

#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

// After glibc's net/if.h, which the kernel's interface header then leaves alone.
#include <linux/icmp.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using Message = std::vector<std::uint8_t>;

constexpr const char* AskedAddress = "127.0.0.2";
constexpr const char* OtherAddress = "127.0.0.3";

struct Fault {
    std::function<void(Message&)> alter; // applied to a correct reply before its checksum is set
    const char* source = AskedAddress;
    bool breakChecksum = false;
};

void Flip(Message& reply, std::size_t at, std::uint8_t bits) {
    reply[at] = static_cast<std::uint8_t>(reply[at] ^ bits);
}

const std::map<std::string, Fault>& Faults() {
    static const std::map<std::string, Fault> faults = {
        {"correct", {}},
        {"wrong-source", {{}, OtherAddress}},
        {"wrong-type", {[](Message& m) { m[0] = ICMP_ECHO; }}},
        {"wrong-code", {[](Message& m) { m[1] = 1; }}},
        {"wrong-identifier", {[](Message& m) { Flip(m, 5, 1); }}},
        {"wrong-sequence", {[](Message& m) { Flip(m, 7, 1); }}},
        {"bad-checksum", {{}, AskedAddress, true}},
        {"no-payload", {[](Message& m) { m.resize(8); }}},
        {"short-payload", {[](Message& m) { m.pop_back(); }}},
        {"long-payload", {[](Message& m) { m.push_back(0); }}},
        {"altered-payload", {[](Message& m) { Flip(m, m.size() / 2, 0x80); }}},
    };
    return faults;
}

bool InLoopbackNet(in_addr address) {
    return (ntohl(address.s_addr) >> 24) == 127;
}

in_addr Address(const char* text) {
    in_addr address{};
    ::inet_pton(AF_INET, text, &address);
    return address;
}

// Sends from `source`: a raw socket bound to a local address sends with it.
bool SendFrom(const char* source, in_addr to, const Message& reply) {
    const ruz::FileDescriptor socket(::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP));
    sockaddr_in from{};
    from.sin_family = AF_INET;
    from.sin_addr = Address(source);
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_addr = to;
    return socket && ::bind(socket.get(), reinterpret_cast<const sockaddr*>(&from), sizeof from) == 0 &&
           ::sendto(socket.get(), reply.data(), reply.size(), 0, reinterpret_cast<const sockaddr*>(&target),
                    sizeof target) == static_cast<ssize_t>(reply.size());
}

// Answers one packet from the socket if it is an echo request to the asked address; true when answered.
bool Answer(int socket, const Fault& fault) {
    std::array<std::uint8_t, 4096> buffer{};
    const ssize_t received = ::recv(socket, buffer.data(), buffer.size(), MSG_DONTWAIT);
    if (received < 20)
        return false;
    const std::size_t headerBytes = static_cast<std::size_t>(buffer[0] & 0x0F) * 4;
    if (static_cast<std::size_t>(received) < headerBytes + 8)
        return false;
    in_addr from{};
    in_addr to{};
    std::memcpy(&from, &buffer[12], 4);
    std::memcpy(&to, &buffer[16], 4);
    if (buffer[headerBytes] != ICMP_ECHO || to.s_addr != Address(AskedAddress).s_addr || !InLoopbackNet(from))
        return false;
    Message reply(buffer.begin() + static_cast<std::ptrdiff_t>(headerBytes), buffer.begin() + received);
    reply[0] = ICMP_ECHOREPLY;
    reply[1] = 0;
    if (fault.alter)
        fault.alter(reply);
    reply[2] = reply[3] = 0;
    std::uint16_t checksum = ruz::IcmpChecksum(reply);
    if (fault.breakChecksum)
        checksum ^= 0x00FF; // never turns 0x0000 into its one's-complement twin 0xFFFF
    reply[2] = static_cast<std::uint8_t>(checksum >> 8);
    reply[3] = static_cast<std::uint8_t>(checksum);
    return SendFrom(fault.source, from, reply);
}

// A namespace made for the test has the loopback alone; the machine's has more.
bool OnlyLoopback() {
    struct if_nameindex* interfaces = ::if_nameindex();
    if (!interfaces)
        return false;
    bool onlyLoopback = true;
    for (const struct if_nameindex* i = interfaces; i->if_index != 0; ++i)
        onlyLoopback = onlyLoopback && std::strcmp(i->if_name, "lo") == 0;
    ::if_freenameindex(interfaces);
    return onlyLoopback;
}

} // namespace

int main(int argc, char** argv) {
    const auto fault = argc >= 3 ? Faults().find(argv[1]) : Faults().end();
    if (fault == Faults().end()) {
        std::fprintf(stderr, "usage: echo_responder FAULT COMMAND [ARG...]; faults:");
        for (const auto& [name, unused] : Faults())
            std::fprintf(stderr, " %s", name.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    if (!OnlyLoopback()) {
        std::fprintf(stderr,
                     "echo_responder: runs only in a network namespace with nothing but the loopback\n");
        return 2;
    }
    const ruz::FileDescriptor requests(::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP));
    const icmp_filter onlyRequests{~(1u << ICMP_ECHO)};
    if (!requests ||
        ::setsockopt(requests.get(), SOL_RAW, ICMP_FILTER, &onlyRequests, sizeof onlyRequests) != 0) {
        std::perror("echo_responder: raw socket");
        return 2;
    }
    // Listening before the command starts, so that its first request is answered.
    std::fflush(stdout);
    const pid_t command = ::fork();
    if (command == 0) {
        ::execvp(argv[2], argv + 2);
        std::perror("echo_responder: cannot run the command");
        ::_exit(127);
    }
    if (command < 0) {
        std::perror("echo_responder: fork");
        return 2;
    }
    int replies = 0;
    int status = 0;
    while (::waitpid(command, &status, WNOHANG) == 0) {
        pollfd ready{requests.get(), POLLIN, 0};
        if (::poll(&ready, 1, 5) > 0)
            replies += Answer(requests.get(), fault->second);
    }
    std::printf("replies=%d\n", replies);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
