/*
 * Schedules version checks on an interval timer: a first one-minute count, the timer stopped while
 * a check runs, then two-hour repeats while checks are wanted.
 */
#include "options/VersionCheckSchedule.h"

namespace ruz {

VersionCheckSchedule::VersionCheckSchedule(IntervalTimer& timer) : timer_(timer) {
    timer_.setInterval(VersionCheckFirstIntervalMs);
}

void VersionCheckSchedule::follow(bool wanted) {
    wanted_ = wanted;
    // While a check runs, the timer is not started here; checkEnded() restarts it.
    if (!wanted)
        timer_.stop();
    else if (!checking_ && !timer_.isActive())
        timer_.start();
}

void VersionCheckSchedule::Timer_UpdateTimer(const std::function<void()>& startCheck) {
    timer_.stop();
    checking_ = true;
    startCheck();
}

void VersionCheckSchedule::checkEnded() {
    checking_ = false;
    timer_.setInterval(VersionCheckRepeatIntervalMs);
    if (wanted_)
        timer_.start();
}

} // namespace ruz
