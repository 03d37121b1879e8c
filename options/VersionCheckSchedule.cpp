#include "options/VersionCheckSchedule.h"

#include "app/Startup.h"

namespace ruz {

VersionCheckSchedule::VersionCheckSchedule(IntervalTimer& timer) : timer_(timer) {
    timer_.setInterval(VersionCheckFirstIntervalMs);
}

void VersionCheckSchedule::follow(bool wanted) {
    if (!wanted)
        timer_.stop();
    else if (!timer_.isActive())
        timer_.start();
}

void VersionCheckSchedule::Timer_UpdateTimer(const std::function<bool()>& check,
                                             const std::function<void(bool newer)>& show) {
    timer_.stop();
    show(check());
    timer_.setInterval(VersionCheckRepeatIntervalMs);
    timer_.start();
}

} // namespace ruz
