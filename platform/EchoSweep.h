#pragma once

#include "platform/EchoSocket.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ruz {

// A reply to a sweep's request and when it was taken in, on the sweep's clock.
struct SweepReply {
    std::array<std::uint8_t, 4> source{};
    std::uint16_t sequence = 0;
    std::uint64_t atUs = 0;
};

// Echo requests to many addresses over one socket, with the steady clock that paces them; tests
// substitute a scripted network and time.
class EchoSweep {
public:
    virtual ~EchoSweep() = default;
    // Opens the socket with room for the replies to `burst` requests sent at once.
    virtual EchoSent open(std::size_t burst) = 0;
    // One request to the address (first byte first) carrying this sequence.
    virtual EchoSent send(const std::array<std::uint8_t, 4>& address, std::uint16_t sequence) = 0;
    virtual std::uint64_t nowUs() = 0;
    // Waits until a reply has come or the clock reaches untilUs, then hands over every reply that
    // has come (none when the wait ran out); does not wait when untilUs has passed.
    virtual std::vector<SweepReply> await(std::uint64_t untilUs) = 0;
};

// The system's echo socket, of the kind the update check would use.
class IcmpEchoSweep final : public EchoSweep {
public:
    explicit IcmpEchoSweep(EchoSocket::Kind kind = EchoSocket::Kind::Automatic) : kind_(kind) {}

    EchoSent open(std::size_t burst) override;
    EchoSent send(const std::array<std::uint8_t, 4>& address, std::uint16_t sequence) override;
    std::uint64_t nowUs() override;
    std::vector<SweepReply> await(std::uint64_t untilUs) override;

    EchoSocket::Kind kind() const { return socket_.kind(); }

private:
    EchoSocket::Kind kind_;
    EchoSocket socket_;
};

} // namespace ruz
