#include "platform/Clock.h"

#include <chrono>
#include <thread>

namespace ruz {

// The steady clock, so that a change of the wall-clock time does not cut a wait short or stretch it.
std::uint64_t SystemClock::nowMs() {
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
}

void SystemClock::sleepMs(unsigned ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace ruz
