/*
 * Runs an echo sweep over one EchoSocket. open sizes the receive buffer for a burst of requests,
 * and send passes each request straight on. await collects replies, each stamped with the
 * steady-clock microsecond it was read, waiting only until some arrive or the deadline passes.
 */
#include "platform/EchoSweep.h"

#include <poll.h>

#include <cerrno>
#include <chrono>
#include <ctime>

namespace ruz {

EchoSent IcmpEchoSweep::open(std::size_t burst) {
    EchoSent opened = socket_.open(kind_);
    if (opened.status == EchoSent::Status::Sent)
        socket_.reserveReplies(burst);
    return opened;
}

EchoSent IcmpEchoSweep::send(const std::array<std::uint8_t, 4>& address, std::uint16_t sequence) {
    return socket_.send(address, sequence);
}

std::uint64_t IcmpEchoSweep::nowUs() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

std::vector<SweepReply> IcmpEchoSweep::await(std::uint64_t untilUs) {
    std::vector<SweepReply> replies;
    const auto take = [&] {
        while (const std::optional<EchoReply> reply = socket_.receive())
            replies.push_back({reply->source, reply->sequence, nowUs()});
    };
    take();
    // Waits only while nothing has arrived; replies from one wake-up are returned without waiting
    // for more. Example: 2500 microseconds left give a timeout of 0 seconds and 2500000
    // nanoseconds.
    for (std::uint64_t now = nowUs(); replies.empty() && now < untilUs; now = nowUs()) {
        const std::uint64_t waitUs = untilUs - now;
        const timespec timeout{static_cast<time_t>(waitUs / 1000000),
                               static_cast<long>(waitUs % 1000000 * 1000)};
        pollfd socket{socket_.fd(), POLLIN, 0};
        if (::ppoll(&socket, 1, &timeout, nullptr) < 0 && errno != EINTR)
            break; // the caller's time-outs settle what is left
        take();
    }
    return replies;
}

} // namespace ruz
