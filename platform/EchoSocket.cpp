/*
 * Sends ICMP echo requests over IPv4 and picks out intact replies to them. open makes an
 * unprivileged datagram socket or a raw one and records the identifier replies must carry. send
 * builds each request with a counting payload and its checksum. receive drains the non-blocking
 * socket through ReadEchoReply, which strips a raw socket's IP header and checks type, code,
 * identifier, checksum and payload.
 */
#include "platform/EchoSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <linux/icmp.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <limits>
#include <random>
#include <thread>
#include <vector>

namespace ruz {
namespace {

// These are the ICMP echo request and reply types; the header holds type, code, checksum,
// identifier and sequence in eight bytes.
constexpr std::uint8_t EchoRequestType = 8;
constexpr std::uint8_t EchoReplyType = 0;
constexpr std::size_t HeaderBytes = 8;

// What the kernel charges a socket for one reply on its way in, with room to spare: the message,
// its headers and the kernel's own bookkeeping.
constexpr std::size_t ReplyBufferBytes = 4096;

// Network byte order: 0x1234 is stored as 0x12, then 0x34.
void PutBigEndian(std::uint8_t* at, std::uint16_t value) {
    at[0] = static_cast<std::uint8_t>(value >> 8);
    at[1] = static_cast<std::uint8_t>(value);
}

std::uint16_t GetBigEndian(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] << 8 | at[1]);
}

// Payload byte i is i modulo 256, so a reply can be compared byte by byte with what was sent.
std::uint8_t PayloadByte(std::size_t index) {
    return static_cast<std::uint8_t>(index);
}

// The checksum field is still zero when the checksum over the whole packet is computed; the result
// then goes into bytes 2 and 3.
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

// The socket is non-blocking, so no call waits on it, and close-on-exec, so no started program
// inherits it.
int OpenSocket(int type) {
    return ::socket(AF_INET, type | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
}

bool Forbidden(int error) {
    return error == EACCES || error == EPERM;
}

EchoSent SystemFailure(const char* action, int error) {
    return {EchoSent::Status::Failed, std::string(action) + ": " + std::strerror(error)};
}

// The ICMP message in what a socket received: raw sockets pass the IP header along.
std::span<const std::uint8_t> IcmpMessage(std::span<const std::uint8_t> received, bool raw) {
    if (!raw)
        return received;
    constexpr std::size_t MinimumIpHeaderBytes = 20;
    if (received.size() < MinimumIpHeaderBytes)
        return {};
    // The low four bits of the first byte count the IP header in four-byte words: 0x45 gives 20
    // bytes. A shorter or truncated header yields an empty span, which IsIntactReply rejects.
    const std::size_t headerBytes = static_cast<std::size_t>(received[0] & 0x0F) * 4;
    if (headerBytes < MinimumIpHeaderBytes || received.size() < headerBytes)
        return {};
    return received.subspan(headerBytes);
}

// Requires exactly header plus payload, type reply with code 0, our identifier, and a checksum
// over the whole message that comes to 0.
bool IsIntactReply(std::span<const std::uint8_t> message, std::uint16_t identifier) {
    if (message.size() != HeaderBytes + EchoPayloadBytes || message[0] != EchoReplyType || message[1] != 0 ||
        GetBigEndian(&message[4]) != identifier || IcmpChecksum(message) != 0)
        return false;
    for (std::size_t i = 0; i < EchoPayloadBytes; ++i)
        if (message[HeaderBytes + i] != PayloadByte(i))
            return false;
    return true;
}

} // namespace

// Sums big-endian 16-bit words, with an odd last byte as the high half of a word. Carries are
// folded back until nothing lies above bit 15, and the complement is returned. Example: words
// 0x0800 and 0x0001 sum to 0x0801, giving 0xF7FE.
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

std::optional<EchoReply> ReadEchoReply(std::span<const std::uint8_t> received,
                                       const std::array<std::uint8_t, 4>& source, bool raw,
                                       std::uint16_t identifier) {
    const std::span<const std::uint8_t> message = IcmpMessage(received, raw);
    if (!IsIntactReply(message, identifier))
        return std::nullopt;
    // The sequence is read from bytes 6 and 7, and bytes counts the ICMP message without any IP
    // header.
    return EchoReply{source, GetBigEndian(&message[6]), message.size()};
}

EchoSocket::EchoSocket() {
    // Raw sockets see every echo reply of the machine; a random identifier keeps two programs apart.
    rawIdentifier_ = static_cast<std::uint16_t>(std::random_device{}());
}

// A datagram socket needs the user's group in net.ipv4.ping_group_range; a raw one needs the
// raw-socket capability. Either suffices.
EchoSent EchoSocket::open(Kind kind) {
    close();
    // Automatic takes this datagram branch first and falls through to the raw one only when no
    // datagram socket could be made.
    if (kind != Kind::Raw) {
        fd_ = FileDescriptor(OpenSocket(SOCK_DGRAM));
        kind_ = Kind::Datagram;
        if (fd_) {
            // The system puts the socket's own identifier, its port, into requests and replies.
            sockaddr_in local{};
            local.sin_family = AF_INET;
            socklen_t length = sizeof local;
            // Binding with port 0 lets the system choose the port; getsockname reads it back as
            // the identifier.
            if (::bind(fd_.get(), reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
                ::getsockname(fd_.get(), reinterpret_cast<sockaddr*>(&local), &length) != 0)
                return SystemFailure("cannot open an echo socket", errno);
            identifier_ = ntohs(local.sin_port);
            return {};
        }
    }
    if (kind != Kind::Datagram) {
        fd_ = FileDescriptor(OpenSocket(SOCK_RAW));
        kind_ = Kind::Raw;
        if (fd_) {
            identifier_ = rawIdentifier_;
            icmp_filter filter{};
            // ICMP_FILTER drops the types whose bits are set, so every type but echo reply is
            // dropped by the kernel.
            filter.data = ~(1U << ICMP_ECHOREPLY);
            if (::setsockopt(fd_.get(), SOL_RAW, ICMP_FILTER, &filter, sizeof filter) != 0)
                return SystemFailure("cannot open an echo socket", errno);
            return {};
        }
    }
    // The last way tried was refused for want of permission: an administrator can grant it.
    const int error = errno;
    if (Forbidden(error))
        return {EchoSent::Status::NotPermitted, std::strerror(error)};
    return SystemFailure("cannot open an echo socket", error);
}

void EchoSocket::reserveReplies(std::size_t replies) {
    // Example: a burst of 100 requests asks for 409600 bytes.
    const std::size_t wanted = replies * ReplyBufferBytes;
    // The size is capped at half of INT_MAX because Linux doubles the value set, and the doubled
    // size must still fit an int.
    const int bytes = static_cast<int>(std::min<std::size_t>(wanted, std::numeric_limits<int>::max() / 2));
    // Beyond net.core.rmem_max only with the administrator's capability; else as much as allowed.
    if (::setsockopt(fd_.get(), SOL_SOCKET, SO_RCVBUFFORCE, &bytes, sizeof bytes) != 0)
        (void)::setsockopt(fd_.get(), SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes);
}

// The address bytes go into s_addr unchanged, already in network order.
EchoSent EchoSocket::send(const std::array<std::uint8_t, 4>& address, std::uint16_t sequence) {
    const std::vector<std::uint8_t> packet = EchoRequest(identifier_, sequence);
    sockaddr_in target{};
    target.sin_family = AF_INET;
    std::memcpy(&target.sin_addr.s_addr, address.data(), address.size());
    // An interrupted call is retried at once. A full buffer (EAGAIN or ENOBUFS) is retried after a
    // millisecond's sleep, up to 100 times, so at least a tenth of a second in all, before the
    // error is returned.
    for (int attempt = 0;; ++attempt) {
        const ssize_t sent = ::sendto(fd_.get(), packet.data(), packet.size(), 0,
                                      reinterpret_cast<const sockaddr*>(&target), sizeof target);
        if (sent >= 0)
            return {};
        const int error = errno;
        if (error == EINTR)
            continue;
        // The requests before this one are still on their way out: give them a moment.
        constexpr int BusyAttempts = 100;
        if ((error == EAGAIN || error == ENOBUFS) && attempt < BusyAttempts) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        return SystemFailure("cannot send an echo request", error);
    }
}

// Reads until a datagram passes ReadEchoReply or the socket is empty. The 4096-byte buffer holds a
// whole reply, together with a raw socket's IP header of at most 60 bytes.
std::optional<EchoReply> EchoSocket::receive() {
    if (!fd_)
        return std::nullopt;
    std::array<std::uint8_t, 4096> buffer{};
    for (;;) {
        sockaddr_in from{};
        socklen_t fromLength = sizeof from;
        const ssize_t received = ::recvfrom(fd_.get(), buffer.data(), buffer.size(), MSG_DONTWAIT,
                                            reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (received < 0 && errno == EINTR)
            continue;
        if (received <= 0)
            return std::nullopt; // nothing more yet, or an error the time-out will settle
        // A short or non-IPv4 sender address gives no source, so that datagram is skipped.
        if (fromLength < sizeof from || from.sin_family != AF_INET)
            continue;
        std::array<std::uint8_t, 4> source{};
        std::memcpy(source.data(), &from.sin_addr.s_addr, source.size());
        if (auto reply = ReadEchoReply({buffer.data(), static_cast<std::size_t>(received)}, source,
                                       kind_ == Kind::Raw, identifier_))
            return reply;
    }
}

} // namespace ruz
