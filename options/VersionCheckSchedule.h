#pragma once

#include <functional>

namespace ruz {

// The first check comes a minute after the timer is switched on, then one every two hours.
inline constexpr int VersionCheckFirstIntervalMs = 60000;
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
// check ended. Stopped, it keeps its interval; switched on again it counts that interval in full.
class VersionCheckSchedule {
public:
    // Gives the timer its first interval; it stays stopped.
    explicit VersionCheckSchedule(IntervalTimer& timer);

    // Runs the timer exactly while checks are wanted; a running timer keeps its count. While the
    // timer's check runs the timer stays stopped: checkEnded() decides.
    void follow(bool wanted);

    // Timer_UpdateTimer: stops the timer, so that no second check starts while this one runs, and
    // runs `startCheck`, which starts the check; its end is reported through checkEnded().
    void Timer_UpdateTimer(const std::function<void()>& startCheck);

    // The timer's check has ended: two hours to the next one, counted only while checks are wanted.
    void checkEnded();

private:
    IntervalTimer& timer_;
    bool wanted_ = false;
    bool checking_ = false;
};

} // namespace ruz
