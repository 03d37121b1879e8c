#pragma once

#include "options/VersionCheckSchedule.h"

#include <string>

class QLabel;
class QTimer;

namespace ruz {

class LanguageTable;
class VersionChecker;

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

// Check_Version with the windows repainting while the request waits; clicks and keys wait until
// it ends, so no handler runs in the middle of another.
bool CheckVersionWhilePainting(VersionChecker& checker);

// Puts `linkText` on a link label as a link to the download page.
void ShowDownloadLink(QLabel& label, const VersionChecker& checker, const std::string& linkText);

// LL_Update after a check: the slot-19 link when a newer version is published, hidden otherwise.
void ShowUpdateNotice(QLabel& LL_Update, bool newer, const VersionChecker& checker,
                      const LanguageTable& table);

} // namespace ruz
