#pragma once

#include <functional>

namespace ruz {

inline constexpr int VersionCheckRepeatIntervalMs = 7200000;

// A repeating timer on the interface thread. start() on a running timer begins its count again.
class IntervalTimer {
public:
    virtual ~IntervalTimer() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual void setInterval(int ms) = 0;
};

// When Timer_Update fires: a minute after it is first switched on, then two hours after each
// check. Stopped, it keeps its interval; switched on again it counts that interval in full.
class VersionCheckSchedule {
public:
    // Gives the timer its first interval; it stays stopped.
    explicit VersionCheckSchedule(IntervalTimer& timer);

    // Runs the timer exactly while checks are wanted; a running timer keeps its count.
    void follow(bool wanted);

    // Timer_UpdateTimer: stops the timer so that no second check can start while this one waits,
    // checks, hands the outcome to `show`, then counts two hours to the next check.
    void Timer_UpdateTimer(const std::function<bool()>& check, const std::function<void(bool newer)>& show);

private:
    IntervalTimer& timer_;
};

} // namespace ruz
