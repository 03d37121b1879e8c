// Prints the longest gap in input handling while a version check waits for a web server and for a
// name server on 127.0.0.1 that never answer, beside the same figure for an idle event loop.
// Target: under 30 ms. The name server part needs root (network and mount namespaces).

#include "options/VersionCheck.h"
#include "options/VersionNotice.h"
#include "platform/HttpClient.h"

#include "LocalHttpServer.h"
#include "SilentNameServer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QInputDevice>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace ruz;

constexpr double TargetMs = 30;

// Records when each key press is handled.
class InputWindow final : public QWidget {
public:
    InputWindow() { clock_.start(); }
    std::vector<qint64> handled; // ns

protected:
    void keyPressEvent(QKeyEvent*) override { handled.push_back(clock_.nsecsElapsed()); }

private:
    QElapsedTimer clock_;
};

struct Gaps {
    double longestMs = 0;
    double p99Ms = 0;
};

// Key presses arrive every millisecond from another thread while `run` starts work and the event
// loop runs until `ended` is called; the gaps between handled presses are what a user would feel.
Gaps InputGaps(InputWindow& window, const std::function<void(std::function<void()> ended)>& run) {
    window.handled.clear();
    std::atomic<bool> typing = true;
    std::thread typist([&] {
        auto next = std::chrono::steady_clock::now();
        while (typing) {
            QCoreApplication::postEvent(&window,
                                        new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x"));
            next += std::chrono::milliseconds(1);
            std::this_thread::sleep_until(next);
        }
    });
    QEventLoop loop;
    run([&] { loop.quit(); });
    loop.exec();
    typing = false;
    typist.join();
    std::vector<qint64> gaps;
    for (std::size_t i = 1; i < window.handled.size(); ++i)
        gaps.push_back(window.handled[i] - window.handled[i - 1]);
    std::sort(gaps.begin(), gaps.end());
    if (gaps.empty())
        return {};
    return {static_cast<double>(gaps.back()) / 1e6, static_cast<double>(gaps[gaps.size() * 99 / 100]) / 1e6};
}

void PrintGaps(const std::string& what, const Gaps& gaps, const Gaps& idle) {
    std::printf(
        "%s: longest input gap %.1f ms (target < %.0f ms, idle loop %.1f ms), 99th percentile %.1f ms\n",
        what.c_str(), gaps.longestMs, TargetMs, idle.longestMs, gaps.p99Ms);
}

// One check as the windows run it, with the program's own time limit.
void MeasureCheck(InputWindow& window, const std::string& serverUrl, const std::string& against,
                  const Gaps& idle) {
    CurlHttpClient http;
    VersionChecker checker(http, serverUrl);
    BackgroundVersionCheck check(checker);
    QElapsedTimer took;
    bool newer = false;
    const Gaps gaps = InputGaps(window, [&](std::function<void()> ended) {
        took.start();
        check.start([&, ended](bool outcome) {
            newer = outcome;
            ended();
        });
    });
    PrintGaps("check against " + against + " (ended after " + std::to_string(took.elapsed()) + " ms, limit " +
                  std::to_string(VersionRequestTimeLimit.count()) + " ms; " +
                  (newer ? "newer version" : "not reached") + ")",
              gaps, idle);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    (void)QInputDevice::primaryKeyboard(); // made here, not by the first key press on another thread
    InputWindow window;
    window.resize(449, 230);
    window.show();
    QApplication::processEvents();

    const Gaps idle = InputGaps(window, [](std::function<void()> ended) { QTimer::singleShot(3000, ended); });
    PrintGaps("idle event loop, 3000 ms", idle, idle);

    {
        auto server = test::LocalHttpServer::silent();
        MeasureCheck(window, server.url(), "a web server on 127.0.0.1 that never answers", idle);
    }

    if (const auto failure = test::EnterSilentNameServerSandbox()) {
        std::printf("check against a name server that never answers: skipped (%s)\n", failure->c_str());
        return 0;
    }
    MeasureCheck(window, std::string("http://") + test::UnresolvedHost,
                 "a name server on 127.0.0.1 that never answers", idle);
    return 0;
}
