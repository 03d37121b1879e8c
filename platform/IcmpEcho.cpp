#include "platform/IcmpEcho.h"

#include "platform/IntegerText.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <random>
#include <span>
#include <vector>

namespace ruz {
namespace {

constexpr std::uint8_t EchoRequestType = 8;
constexpr std::uint8_t EchoReplyType = 0;
constexpr std::size_t HeaderBytes = 8;

void PutBigEndian(std::uint8_t* at, std::uint16_t value) {
    at[0] = static_cast<std::uint8_t>(value >> 8);
    at[1] = static_cast<std::uint8_t>(value);
}

std::uint16_t GetBigEndian(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] << 8 | at[1]);
}

std::uint8_t PayloadByte(std::size_t index) {
    return static_cast<std::uint8_t>(index);
}

std::vector<std::uint8_t> EchoRequest(std::uint16_t identifier, std::uint16_t sequence) {
    std::vector<std::uint8_t> packet(HeaderBytes + EchoPayloadBytes);
    packet[0] = EchoRequestType;
    PutBigEndian(&packet[4], identifier);
    PutBigEndian(&packet[6], sequence);
    for (std::size_t i = 0; i < EchoPayloadBytes; ++i)
        packet[HeaderBytes + i] = PayloadByte(i);
    PutBigEndian(&packet[2], IcmpChecksum(packet));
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

// The reply to our request is an echo reply whose checksum holds and which carries the request's
// identifier, sequence and payload; anything else is someone else's traffic or damaged.
bool IsOurReply(std::span<const std::uint8_t> message, std::uint16_t identifier, std::uint16_t sequence) {
    if (message.size() != HeaderBytes + EchoPayloadBytes || message[0] != EchoReplyType || message[1] != 0 ||
        GetBigEndian(&message[4]) != identifier || GetBigEndian(&message[6]) != sequence ||
        IcmpChecksum(message) != 0)
        return false;
    for (std::size_t i = 0; i < EchoPayloadBytes; ++i)
        if (message[HeaderBytes + i] != PayloadByte(i))
            return false;
    return true;
}

// The ICMP message in what a socket received: raw sockets pass the IP header along.
std::span<const std::uint8_t> IcmpMessage(std::span<const std::uint8_t> received,
                                          IcmpEchoClient::Socket kind) {
    if (kind != IcmpEchoClient::Socket::Raw)
        return received;
    constexpr std::size_t MinimumIpHeaderBytes = 20;
    if (received.size() < MinimumIpHeaderBytes)
        return {};
    const std::size_t headerBytes = static_cast<std::size_t>(received[0] & 0x0F) * 4;
    if (headerBytes < MinimumIpHeaderBytes || received.size() < headerBytes)
        return {};
    return received.subspan(headerBytes);
}

} // namespace

std::uint16_t IcmpChecksum(std::span<const std::uint8_t> message) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < message.size(); i += 2)
        sum += static_cast<std::uint32_t>(message[i] << 8 | message[i + 1]);
    if (message.size() % 2 != 0)
        sum += static_cast<std::uint32_t>(message.back() << 8);
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<std::uint16_t>(~sum);
}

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
    const std::optional<std::array<std::uint8_t, 4>> bytes = ParseDottedQuad(host);
    if (!bytes)
        return {EchoSent::Status::BadAddress, "\"" + host + "\" is not a numeric IPv4 address"};
    in_addr address{};
    std::memcpy(&address.s_addr, bytes->data(), bytes->size()); // already in network order
    // A fresh socket per request, so that no late reply to an earlier one is waiting in it.
    close();
    reply_.reset();
    if (EchoSent opened = open(); opened.status != EchoSent::Status::Sent)
        return opened;
    ++sequence_;
    target_ = address.s_addr;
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
    const std::uint16_t identifier = usedKind_ == Socket::Raw ? identifier_ : datagramIdentifier_;
    for (;;) {
        sockaddr_in from{};
        socklen_t fromLength = sizeof from;
        const ssize_t received = ::recvfrom(fd_, buffer.data(), buffer.size(), MSG_DONTWAIT,
                                            reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (received < 0 && errno == EINTR)
            continue;
        if (received <= 0)
            return std::nullopt; // nothing more yet, or an error the time-out will settle
        // Any host can send a reply that looks like ours (on the loopback, every local address
        // answers): only the address asked speaks for the device.
        if (fromLength < sizeof from || from.sin_family != AF_INET || from.sin_addr.s_addr != target_)
            continue;
        const auto message = IcmpMessage(
            std::span<const std::uint8_t>(buffer.data(), static_cast<std::size_t>(received)), usedKind_);
        if (IsOurReply(message, identifier, sequence_)) {
            reply_ = message.size();
            return reply_;
        }
    }
}

} // namespace ruz
