/*
 * Takes the per-folder update lock and turns the lock's state and the updater's end into user
 * messages, filled from language slots.
 */
#include "update/UpdaterRun.h"

#include "app/ProgramPaths.h"

#include <cstring>

namespace ruz {

FileLock TakeUpdateLock(const std::string& exeDir) {
    return FileLock::take(UpdateLockPath(exeDir));
}

std::string UpdateLockMessage(const FileLock& lock, const std::string& exeDir, const SlotTexts& texts) {
    switch (lock.status()) {
    case FileLock::Status::Busy:
        // Busy names the lock file's path, and Failed passes the lock's own error text.
        return FillSlot(texts, SlotUpdateBusy, {UpdateLockPath(exeDir)});
    case FileLock::Status::Failed:
        return FillSlot(texts, SlotUpdateLockFailed, {lock.error()});
    default:
        return {};
    }
}

std::optional<std::string> UpdaterEndWarning(const StartProgramOutcome& outcome, unsigned limitMs,
                                             const SlotTexts& texts) {
    using Status = StartProgramOutcome::Status;
    if (outcome.status == Status::StillRunning)
        return FillSlot(texts, SlotUpdaterStillRunning, {std::to_string(limitMs / 1000)});
    if (outcome.status != Status::Ended)
        return std::nullopt;
    switch (outcome.end.kind) {
    case ProcessEnd::Kind::Exited:
        if (outcome.end.number == 0)
            return std::nullopt;
        return FillSlot(texts, SlotUpdaterExitCode, {std::to_string(outcome.end.number)});
    case ProcessEnd::Kind::Signalled: {
        // When strsignal gives no name, "?" is shown in its place.
        const char* name = ::strsignal(outcome.end.number);
        return FillSlot(texts, SlotUpdaterSignal, {std::to_string(outcome.end.number), name ? name : "?"});
    }
    default:
        return std::nullopt; // the system kept the status from us; nothing honest to add
    }
}

} // namespace ruz
