#pragma once

#include "platform/Clock.h"

namespace ruz {

// A clock whose sleeps let the windows carry on: after each sleep of the underlying clock the
// pending events are processed, so windows repaint while a wait goes on in short steps.
class QtEventClock final : public TickClock {
public:
    enum class Input {
        Accept,  // clicks and keys are handled during the wait
        Exclude, // they wait until the waiting is over; painting and timers go on
    };

    QtEventClock(TickClock& base, Input input) : base_(base), input_(input) {}

    std::uint64_t nowMs() override { return base_.nowMs(); }
    void sleepMs(unsigned ms) override;

private:
    TickClock& base_;
    Input input_;
};

} // namespace ruz
