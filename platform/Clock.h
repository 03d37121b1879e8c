#pragma once

#include <cstdint>

namespace ruz {

// A millisecond tick counter and sleeping; tests substitute a scripted clock.
class TickClock {
public:
    virtual ~TickClock() = default;
    virtual std::uint64_t nowMs() = 0;
    virtual void sleepMs(unsigned ms) = 0;
};

class SystemClock final : public TickClock {
public:
    std::uint64_t nowMs() override;
    void sleepMs(unsigned ms) override;
};

} // namespace ruz
