#pragma once

#include "platform/EchoSocket.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace ruz {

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
    using Socket = EchoSocket::Kind;

    explicit IcmpEchoClient(Socket kind = Socket::Automatic) : kind_(kind) {}

    EchoSent send(const std::string& host) override;
    std::optional<std::size_t> poll() override;

    // The kind of the socket the last request went out on.
    Socket lastSocket() const { return socket_.kind(); }

private:
    Socket kind_;
    EchoSocket socket_;
    std::uint16_t sequence_ = 0;
    std::array<std::uint8_t, 4> target_{}; // the address asked
    std::optional<std::size_t> reply_;
};

} // namespace ruz
