#pragma once

#include "platform/PosixSupport.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace ruz {

inline constexpr unsigned EchoReceiveTimeoutMs = 400;
inline constexpr std::size_t EchoPayloadBytes = 1024;

// The Internet checksum of an ICMP message (RFC 1071); over a message that carries a valid one it is 0.
std::uint16_t IcmpChecksum(std::span<const std::uint8_t> message);

struct EchoSent {
    enum class Status {
        Sent,
        BadAddress,   // the host text is not a numeric IPv4 address
        NotPermitted, // the system does not let this program open an echo socket
        Failed,       // any other error of the system; `error` says which
    };
    Status status = Status::Sent;
    std::string error;
};

// An echo reply that passed every check, and the address it came from (first byte first).
struct EchoReply {
    std::array<std::uint8_t, 4> source{};
    std::uint16_t sequence = 0;
    std::size_t bytes = 0;
};

// The reply within what an echo socket received, if it is one to our requests: an echo reply whose
// checksum holds and which carries this identifier and the requests' whole payload. Raw sockets
// pass the IP header along; anything else is someone else's traffic or damaged.
std::optional<EchoReply> ReadEchoReply(std::span<const std::uint8_t> received,
                                       const std::array<std::uint8_t, 4>& source, bool raw,
                                       std::uint16_t identifier);

// One ICMP echo socket over IPv4 for requests to any number of addresses; it hands over only the
// intact replies to them. The caller matches a reply's source and sequence to what it asked.
class EchoSocket {
public:
    enum class Kind {
        Automatic, // unprivileged datagram socket where the system allows it, else a raw one
        Datagram,
        Raw,
    };

    EchoSocket();

    // Opens a socket of the kind asked, closing any open one. A raw socket is told to pass echo
    // replies only: it would otherwise hold every ICMP message of the machine, on the loopback our
    // own requests too. A datagram socket gets nothing but the replies to its identifier anyway.
    EchoSent open(Kind kind);
    void close() { fd_ = FileDescriptor(); }
    bool isOpen() const { return static_cast<bool>(fd_); }
    // Datagram or Raw once opened.
    Kind kind() const { return kind_; }
    int fd() const { return fd_.get(); }

    // Room in the socket's receive buffer for the replies to this many requests at once.
    void reserveReplies(std::size_t replies);

    // One request to the address (first byte first) carrying this sequence; never waits. A full
    // send buffer is waited out briefly, so that a burst of requests gets through.
    EchoSent send(const std::array<std::uint8_t, 4>& address, std::uint16_t sequence);
    // The next reply waiting in the socket; nothing once none is waiting. Everything else it holds
    // before that reply is read and dropped.
    std::optional<EchoReply> receive();

private:
    FileDescriptor fd_;
    Kind kind_ = Kind::Automatic;
    std::uint16_t rawIdentifier_ = 0; // what raw requests carry
    std::uint16_t identifier_ = 0;    // what replies carry: for datagram sockets the system's
};

} // namespace ruz
