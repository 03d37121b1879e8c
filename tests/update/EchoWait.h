#pragma once

#include "platform/IcmpEcho.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <thread>

namespace ruz {

// The size of the reply to the request just sent, or nothing once the receive time-out has passed.
inline std::optional<std::size_t> AwaitReply(EchoClient& echo) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(EchoReceiveTimeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        if (const auto bytes = echo.poll())
            return bytes;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return std::nullopt;
}

} // namespace ruz
