// Prints how long the reachability check takes against 127.0.0.1 beside its floor, and how long
// the windows go without running a 5 ms repaint timer while the update dialog waits. Figures only.

#include "app/StartProgram.h"
#include "platform/Clock.h"
#include "platform/IcmpEcho.h"
#include "platform/Process.h"
#include "platform/QtEventClock.h"
#include "update/PingCheck.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using namespace ruz;

// A device that never answers: every request runs into the receive time-out.
class SilentEcho final : public EchoClient {
public:
    // Each send returns an empty result, and poll never has an answer.
    EchoSent send(const std::string&) override { return {}; }
    std::optional<std::size_t> poll() override { return std::nullopt; }
};

// Times twenty real checks against the local host. The first unanswered check prints its error and
// ends the function with no figures.
void CheckTimes() {
    IcmpEchoClient echo;
    SystemClock clock;
    PingCheck check(echo, clock);
    std::vector<double> times;
    for (int run = 0; run < 20; ++run) {
        QElapsedTimer timer;
        timer.start();
        const bool answered = check.Send_Ping("127.0.0.1");
        const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        if (!answered) {
            std::printf("check against 127.0.0.1: not answered (%s)\n", check.error().c_str());
            return;
        }
        times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    // The floor counts only the check's two pauses, with no time for the answers themselves.
    const double floor = 2.0 * PingPauseMs;
    // With 20 sorted times this is index 10, the upper of the two middle values.
    const double median = times[times.size() / 2];
    std::printf("check against 127.0.0.1, 20 runs: median %.2f ms, min %.2f ms, max %.2f ms; floor %.0f ms "
                "(two 10 ms pauses); median/floor %.2fx\n",
                median, times.front(), times.back(), floor, median / floor);
}

struct Gaps {
    double longestMs = 0;
    double p99Ms = 0;
};

// The times between runs of a 5 ms timer that repaints a window while `wait` runs.
Gaps RepaintGaps(QWidget& window, const std::function<void()>& wait) {
    QElapsedTimer clock;
    // -1 means no tick has run yet, so the first tick records no gap.
    qint64 last = -1;
    std::vector<qint64> gaps;
    QTimer repaint;
    repaint.setTimerType(Qt::PreciseTimer);
    repaint.setInterval(5);
    QObject::connect(&repaint, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (last >= 0)
            gaps.push_back(now - last);
        last = now;
        window.update();
    });
    clock.start();
    repaint.start();
    wait();
    repaint.stop();
    // A closing gap runs from the last tick, or from the start if none ran, to the end of the
    // wait. So if `wait` blocks the loop for 5000 ms with no tick, the only gap is 5000 ms.
    gaps.push_back(clock.nsecsElapsed() - std::max<qint64>(last, 0));
    std::sort(gaps.begin(), gaps.end());
    // The 99th percentile is index gaps.size()*99/100; with 200 gaps that is index 198.
    return {static_cast<double>(gaps.back()) / 1e6, static_cast<double>(gaps[gaps.size() * 99 / 100]) / 1e6};
}

void PrintGaps(const char* what, qint64 tookMs, const Gaps& gaps) {
    std::printf(
        "%s (%lld ms): longest gap between runs of a 5 ms repaint timer %.1f ms, 99th percentile %.1f ms\n",
        what, static_cast<long long>(tookMs), gaps.longestMs, gaps.p99Ms);
}

} // namespace

int main(int argc, char** argv) {
    // With no display at all, Qt renders offscreen so the bench still runs.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QWidget window;
    window.resize(449, 230);
    window.show();
    // The window is painted before any timing starts.
    QApplication::processEvents();

    CheckTimes();

    SystemClock system;
    SilentEcho silent;
    // Both waits use the same system clock under a QtEventClock; only the Input mode differs
    // between them.
    QtEventClock checkClock(system, QtEventClock::Input::Accept);
    PingCheck check(silent, checkClock);
    QElapsedTimer took;
    took.start();
    const Gaps checkGaps = RepaintGaps(window, [&] { check.Send_Ping("127.0.0.1"); });
    PrintGaps("silent check", took.elapsed(), checkGaps);

    PosixProcessLauncher launcher;
    QtEventClock updaterClock(system, QtEventClock::Input::Exclude);
    ProgramStarter starter(launcher, updaterClock);
    took.restart();
    // The sleeping child makes the wait last about two seconds.
    const Gaps updaterGaps = RepaintGaps(window, [&] { starter.Start_Program("/bin/sleep", "2", false); });
    PrintGaps("updater wait, a program running 2 s", took.elapsed(), updaterGaps);
    return 0;
}
