/*
 * Tests the schedule behind the periodic version check by pairing VersionCheckSchedule with a fake
 * interval timer whose time the test moves by hand. Each timeout goes to Timer_UpdateTimer. Its
 * callback records when a check started and, unless a test ends checks itself, calls checkEnded at
 * once. The tests cover the first one-minute wait and the repeat interval. They also cover how
 * follow(true) and follow(false) keep or restart the count, and what follow does while a check is
 * still running.
 */
#include "app/Startup.h"
#include "options/VersionCheckSchedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

using namespace ruz;

namespace {

// Milliseconds in a minute. The schedule's intervals and the fake timer's clock are both in
// milliseconds.
constexpr long long Minute = 60000;
constexpr long long Hour = 60 * Minute;

// Behaves as QTimer: start() begins the count again, stop() drops it.
class FakeTimer final : public IntervalTimer {
public:
    // Starting again clears the elapsed count, so a timer that is already running and is started
    // again waits a whole interval.
    void start() override {
        active_ = true;
        counted_ = 0;
    }
    void stop() override { active_ = false; }
    bool isActive() const override { return active_; }
    void setInterval(int ms) override { interval_ = ms; }

    int interval() const { return interval_; }
    long long now() const { return now_; }

    // Moves time on, firing `onTimeout` each time the count reaches the interval.
    void advance(long long ms) {
        const long long end = now_ + ms;
        // Each pass fires one timeout when the rest of the interval fits before end. Example:
        // interval 60000, counted 50000, advance(20000) from 0 fires at 10000, then 10000+60000
        // passes 20000 and the loop stops, leaving counted at 10000.
        while (active_ && now_ + (interval_ - counted_) <= end) {
            now_ += interval_ - counted_;
            counted_ = 0;
            // The handler may stop the timer or change its interval, and the loop condition reads
            // both again before the next pass.
            onTimeout();
        }
        // Only a counting timer gathers time. A stopped one keeps its old count until start()
        // clears it.
        if (active_)
            counted_ += end - now_;
        now_ = end;
    }

    // Set by Schedule so that each timeout reaches VersionCheckSchedule.
    std::function<void()> onTimeout;

private:
    bool active_ = false;
    int interval_ = 0;
    // Milliseconds counted since the last start or timeout.
    long long counted_ = 0;
    long long now_ = 0;
};

struct Schedule {
    FakeTimer timer;
    // Declared after timer so that the timer is built first, since the schedule is given the timer
    // at construction.
    VersionCheckSchedule schedule{timer};
    std::vector<long long> checks; // when each check started
    bool endAtOnce = true;         // else the test ends each check

    Schedule() {
        // The lambda holds this, so a Schedule must stay where it was made for as long as the
        // timer can fire.
        timer.onTimeout = [this] {
            schedule.Timer_UpdateTimer([this] {
                // The schedule must stop the timer before it starts a check, so that no second
                // timeout can arrive during the check.
                EXPECT_FALSE(timer.isActive()) << "a check must not start with the timer counting";
                checks.push_back(timer.now());
                if (endAtOnce)
                    schedule.checkEnded();
            });
        };
    }
};

// Before follow the timer is idle but already holds the first interval.
TEST(VersionCheckSchedule, FirstCheckAMinuteAfterStartThenTwoHoursAfterEach) {
    Schedule s;
    EXPECT_FALSE(s.timer.isActive());
    EXPECT_EQ(s.timer.interval(), VersionCheckFirstIntervalMs);
    s.schedule.follow(true);
    s.timer.advance(Minute - 1);
    EXPECT_TRUE(s.checks.empty());
    // Reaching Minute fires the first check, and two repeat intervals follow: checks at 60000,
    // 7260000 and 14460000.
    s.timer.advance(1 + 2 * Hour + 2 * Hour);
    EXPECT_EQ(s.checks, (std::vector<long long>{Minute, Minute + 2 * Hour, Minute + 4 * Hour}));
    EXPECT_TRUE(s.timer.isActive());
    EXPECT_EQ(s.timer.interval(), VersionCheckRepeatIntervalMs);
}

// Calling follow(true) on a running timer must not restart it. 50000 plus 10000 reaches exactly
// 60000, so a check at Minute proves the count was kept.
TEST(VersionCheckSchedule, SwitchingOnARunningTimerKeepsItsCount) {
    Schedule s;
    s.schedule.follow(true);
    s.timer.advance(50000);
    s.schedule.follow(true); // OK in the options dialog with both flags still on
    s.timer.advance(10000);
    EXPECT_EQ(s.checks, (std::vector<long long>{Minute}));
}

// Stopped after 30000 ms, the timer counts a full minute again when restarted, not the remaining
// 30000. After the first check it counts the two-hour repeat interval in full.
TEST(VersionCheckSchedule, StoppedAndStartedAgainItCountsItsCurrentIntervalInFull) {
    Schedule s;
    s.schedule.follow(true);
    s.timer.advance(30000);
    s.schedule.follow(false);
    s.timer.advance(10 * Hour);
    EXPECT_TRUE(s.checks.empty());
    s.schedule.follow(true); // never fired: a full minute again
    s.timer.advance(Minute);
    ASSERT_EQ(s.checks.size(), 1u);
    const long long first = s.checks[0];

    s.timer.advance(Hour);
    s.schedule.follow(false);
    s.timer.advance(5 * Hour);
    s.schedule.follow(true); // fired before: two full hours
    const long long restarted = s.timer.now();
    // One millisecond short of two hours from the restart, no new check may have started.
    s.timer.advance(2 * Hour - 1);
    EXPECT_EQ(s.checks.size(), 1u);
    s.timer.advance(1);
    EXPECT_EQ(s.checks, (std::vector<long long>{first, restarted + 2 * Hour}));
}

// The options dialog may be confirmed while the timer's check runs off the interface thread.
TEST(VersionCheckSchedule, SwitchedWhileTheCheckRunsItFollowsWhenTheCheckEnds) {
    // Runs once with the check switched off while it runs and once with it switched on.
    for (const bool wanted : {false, true}) {
        Schedule s;
        // Checks stay running until the test calls checkEnded by hand.
        s.endAtOnce = false;
        s.schedule.follow(true);
        s.timer.advance(Minute);
        ASSERT_EQ(s.checks.size(), 1u);
        s.schedule.follow(wanted);
        // follow called during a check must not start the timer, even after ten minutes.
        s.timer.advance(10 * Minute);
        EXPECT_FALSE(s.timer.isActive()) << "no second check may start while one runs";
        s.schedule.checkEnded();
        // checkEnded applies the last wanted state with the repeat interval, so the next check
        // comes two hours after the end of the check, not after its start.
        EXPECT_EQ(s.timer.isActive(), wanted);
        EXPECT_EQ(s.timer.interval(), VersionCheckRepeatIntervalMs);
        const long long ended = s.timer.now();
        s.timer.advance(4 * Hour);
        const std::vector<long long> expected =
            wanted ? std::vector<long long>{Minute, ended + 2 * Hour} : std::vector<long long>{Minute};
        EXPECT_EQ(s.checks, expected) << "wanted " << wanted;
    }
}

// A schedule that is never wanted must not start the timer even after a full day.
TEST(VersionCheckSchedule, NeverWantedNeverChecks) {
    Schedule s;
    s.schedule.follow(false);
    s.timer.advance(24 * Hour);
    EXPECT_FALSE(s.timer.isActive());
    EXPECT_TRUE(s.checks.empty());
}

} // namespace
