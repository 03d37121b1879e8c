#pragma once

#include "options/VersionCheck.h"
#include "options/VersionCheckSchedule.h"

#include <functional>
#include <memory>
#include <string>

class QLabel;
class QObject;
class QTimer;

namespace ruz {

class LanguageTable;

// Timer_Update as the version-check schedule drives it.
class QtIntervalTimer final : public IntervalTimer {
public:
    explicit QtIntervalTimer(QTimer& timer) : timer_(timer) {}
    void start() override;
    void stop() override;
    bool isActive() const override;
    void setInterval(int ms) override;

private:
    QTimer& timer_;
};

// One window's version check, run off the interface thread so the windows take input all along.
// The outcome comes back on the interface thread, unless the check was dropped first. Make it a
// member of the window that shows the outcome, so it goes no later than the window.
class BackgroundVersionCheck {
public:
    explicit BackgroundVersionCheck(VersionChecker& checker) : checker_(checker) {}
    ~BackgroundVersionCheck() { drop(); }
    BackgroundVersionCheck(const BackgroundVersionCheck&) = delete;
    BackgroundVersionCheck& operator=(const BackgroundVersionCheck&) = delete;

    // Starts a check, or waits for the one running for another window; `show` then gets the
    // outcome. False, starting nothing, while this window's last check has not ended.
    bool start(std::function<void(bool newer)> show);
    bool running() const { return context_ != nullptr; }
    // Forgets a running check: its outcome is never shown.
    void drop();

private:
    VersionChecker& checker_;
    VersionChecker::Pending pending_;
    std::unique_ptr<QObject> context_; // receives the outcome; deleting it discards one on its way
};

// Puts `linkText` on a link label as a link to the download page.
void ShowDownloadLink(QLabel& label, const VersionChecker& checker, const std::string& linkText);

// LL_Update after a check: the slot-19 link when a newer version is published, hidden otherwise.
void ShowUpdateNotice(QLabel& LL_Update, bool newer, const VersionChecker& checker,
                      const LanguageTable& table);

} // namespace ruz
