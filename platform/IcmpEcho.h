#pragma once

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

// ICMP echo over IPv4 without blocking: send a request, then ask now and then whether its reply has
// come. Waiting (and its time-out) is the caller's, so that windows can repaint in between.
class EchoClient {
public:
    virtual ~EchoClient() = default;
    // Sends one echo request; from then on only the reply to this request is reported.
    virtual EchoSent send(const std::string& host) = 0;
    // The size in bytes of the reply to the last request once it has arrived; never waits. Only an
    // intact echo reply from the address asked, carrying the request's identifier, sequence and
    // payload, is that reply.
    virtual std::optional<std::size_t> poll() = 0;
};

// Echo requests through the system's ICMP sockets.
class IcmpEchoClient final : public EchoClient {
public:
    enum class Socket {
        Automatic, // unprivileged datagram socket where the system allows it, else a raw one
        Datagram,
        Raw,
    };

    explicit IcmpEchoClient(Socket kind = Socket::Automatic);
    ~IcmpEchoClient() override;
    IcmpEchoClient(const IcmpEchoClient&) = delete;
    IcmpEchoClient& operator=(const IcmpEchoClient&) = delete;

    EchoSent send(const std::string& host) override;
    std::optional<std::size_t> poll() override;

    // The kind of the socket the last request went out on.
    Socket lastSocket() const { return usedKind_; }

private:
    EchoSent open();
    void close();

    Socket kind_;
    Socket usedKind_ = Socket::Automatic;
    int fd_ = -1;
    std::uint16_t identifier_ = 0;         // what raw requests carry
    std::uint16_t datagramIdentifier_ = 0; // what the system gave the datagram socket
    std::uint16_t sequence_ = 0;
    std::uint32_t target_ = 0; // the address asked, in network byte order
    std::optional<std::size_t> reply_;
};

} // namespace ruz
