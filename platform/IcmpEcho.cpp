#include "platform/IcmpEcho.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <random>
#include <span>
#include <vector>

namespace ruz {
namespace {

constexpr std::uint8_t EchoRequestType = 8;
constexpr std::uint8_t EchoReplyType = 0;
constexpr std::size_t HeaderBytes = 8;

std::uint16_t Checksum(std::span<const std::uint8_t> bytes) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        sum += static_cast<std::uint32_t>(bytes[i] << 8 | bytes[i + 1]);
    if (bytes.size() % 2 != 0)
        sum += static_cast<std::uint32_t>(bytes.back() << 8);
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<std::uint16_t>(~sum);
}

void PutBigEndian(std::uint8_t* at, std::uint16_t value) {
    at[0] = static_cast<std::uint8_t>(value >> 8);
    at[1] = static_cast<std::uint8_t>(value);
}

std::uint16_t GetBigEndian(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] << 8 | at[1]);
}

std::vector<std::uint8_t> EchoRequest(std::uint16_t identifier, std::uint16_t sequence) {
    std::vector<std::uint8_t> packet(HeaderBytes + EchoPayloadBytes);
    packet[0] = EchoRequestType;
    PutBigEndian(&packet[4], identifier);
    PutBigEndian(&packet[6], sequence);
    for (std::size_t i = 0; i < EchoPayloadBytes; ++i)
        packet[HeaderBytes + i] = static_cast<std::uint8_t>(i);
    PutBigEndian(&packet[2], Checksum(packet));
    return packet;
}

int OpenSocket(int type) {
    return ::socket(AF_INET, type | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
}

bool Forbidden(int error) {
    return error == EACCES || error == EPERM;
}

EchoSent SystemFailure(const char* action, int error) {
    return {EchoSent::Status::Failed, std::string(action) + ": " + std::strerror(error)};
}

} // namespace

IcmpEchoClient::IcmpEchoClient(Socket kind) : kind_(kind) {
    // Raw sockets see every echo reply of the machine; a random identifier keeps two programs apart.
    identifier_ = static_cast<std::uint16_t>(std::random_device{}());
}

IcmpEchoClient::~IcmpEchoClient() {
    close();
}

void IcmpEchoClient::close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

// A datagram socket needs the user's group in net.ipv4.ping_group_range; a raw one needs the
// raw-socket capability. Either suffices.
EchoSent IcmpEchoClient::open() {
    if (kind_ != Socket::Raw) {
        fd_ = OpenSocket(SOCK_DGRAM);
        usedKind_ = Socket::Datagram;
        if (fd_ >= 0)
            return {};
    }
    if (kind_ != Socket::Datagram) {
        fd_ = OpenSocket(SOCK_RAW);
        usedKind_ = Socket::Raw;
        if (fd_ >= 0)
            return {};
    }
    // The last way tried was refused for want of permission: an administrator can grant it.
    const int error = errno;
    if (Forbidden(error))
        return {EchoSent::Status::NotPermitted, std::strerror(error)};
    return SystemFailure("cannot open an echo socket", error);
}

EchoSent IcmpEchoClient::send(const std::string& host) {
    in_addr address{};
    if (host.find('\0') != std::string::npos || ::inet_pton(AF_INET, host.c_str(), &address) != 1)
        return {EchoSent::Status::BadAddress, "\"" + host + "\" is not a numeric IPv4 address"};
    // A fresh socket per request, so that no late reply to an earlier one is waiting in it.
    close();
    reply_.reset();
    if (EchoSent opened = open(); opened.status != EchoSent::Status::Sent)
        return opened;
    ++sequence_;
    const std::vector<std::uint8_t> packet = EchoRequest(identifier_, sequence_);
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_addr = address;
    ssize_t sent = 0;
    do {
        sent = ::sendto(fd_, packet.data(), packet.size(), 0, reinterpret_cast<const sockaddr*>(&target),
                        sizeof target);
    } while (sent < 0 && errno == EINTR);
    if (sent < 0)
        return SystemFailure("cannot send an echo request", errno);
    if (usedKind_ == Socket::Datagram) {
        // The system puts the socket's own identifier into requests and replies.
        sockaddr_in local{};
        socklen_t length = sizeof local;
        if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&local), &length) == 0)
            datagramIdentifier_ = ntohs(local.sin_port);
    }
    return {};
}

std::optional<std::size_t> IcmpEchoClient::poll() {
    if (reply_ || fd_ < 0)
        return reply_;
    std::array<std::uint8_t, 4096> buffer{};
    for (;;) {
        const ssize_t received = ::recv(fd_, buffer.data(), buffer.size(), MSG_DONTWAIT);
        if (received < 0 && errno == EINTR)
            continue;
        if (received <= 0)
            return std::nullopt; // nothing more yet, or an error the time-out will settle
        std::size_t offset = 0;
        if (usedKind_ == Socket::Raw)
            offset = static_cast<std::size_t>(buffer[0] & 0x0F) * 4; // the IP header comes along
        const auto length = static_cast<std::size_t>(received);
        if (length < offset + HeaderBytes)
            continue;
        const std::uint8_t* icmp = buffer.data() + offset;
        const std::uint16_t expected = usedKind_ == Socket::Raw ? identifier_ : datagramIdentifier_;
        if (icmp[0] == EchoReplyType && GetBigEndian(icmp + 4) == expected &&
            GetBigEndian(icmp + 6) == sequence_) {
            reply_ = length - offset;
            return reply_;
        }
    }
}

} // namespace ruz
