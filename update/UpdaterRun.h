#pragma once

#include "app/StartProgram.h"
#include "platform/FileLock.h"
#include "update/UpdateTexts.h"

#include <optional>
#include <string>

namespace ruz {

// One update at a time per program folder: the lock (UpdateLockPath) is taken before the job file
// is written and handed to the updater (StartProgram's inheritedFds), so that it is held until the
// updater has ended, even when that is long after the wait for it.
FileLock TakeUpdateLock(const std::string& exeDir);
// Why a lock that is not held keeps this update from starting; empty while it is held.
std::string UpdateLockMessage(const FileLock& lock, const std::string& exeDir,
                              const SlotTexts& texts = BuiltinSlotText);

// The warning an updater's end gives: an error code, a signal, or still running after the wait
// (limitMs, 150 s unless a test says otherwise). Nothing for exit code 0, as the maker's updater
// reports in its own window, nor for a start that failed, which has its message already (slot 647).
std::optional<std::string> UpdaterEndWarning(const StartProgramOutcome& outcome,
                                             unsigned limitMs = StartProgramLimitMs,
                                             const SlotTexts& texts = BuiltinSlotText);

} // namespace ruz
