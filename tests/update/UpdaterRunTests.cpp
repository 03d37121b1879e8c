/*
 * Tests the two texts an update run shows the user: the refusal when the update lock in the
 * program folder is already held or cannot be taken, and the warning chosen from how the update
 * program ended.
 */
#include "update/UpdaterRun.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <csignal>

namespace ruz {
namespace {

using Status = StartProgramOutcome::Status;
using Kind = ProcessEnd::Kind;

// While `first` still holds the lock, a second attempt in the same folder reports Busy. A held
// lock gives an empty message, and Busy names the lock file's path.
TEST(UpdaterRun, secondUpdateInTheSameFolderIsRefusedWithAMessage) {
    test::TempDir program;
    const FileLock first = TakeUpdateLock(program.path());
    ASSERT_TRUE(first.held()) << first.error();
    EXPECT_EQ(UpdateLockMessage(first, program.path()), "");
    const FileLock second = TakeUpdateLock(program.path());
    EXPECT_EQ(second.status(), FileLock::Status::Busy);
    EXPECT_EQ(UpdateLockMessage(second, program.path()), "Another update is running (it holds " +
                                                             program.file("Ethernet_Update.lock") +
                                                             "). Start this update when that one has ended.");

    // This folder was never made, so opening the lock file fails and the message ends with the
    // system's error text after the lock's path.
    const std::string gone = program.file("gone");
    const FileLock failed = TakeUpdateLock(gone);
    EXPECT_EQ(UpdateLockMessage(failed, gone), "The update cannot start, as it cannot make sure that no "
                                               "other update runs:\ncannot open the lock \"" +
                                                   gone +
                                                   "/Ethernet_Update.lock\": No such file or directory");
}

TEST(UpdaterRun, everyEndButExitCodeZeroWarnsWithTheCodeOrSignal) {
    struct Case {
        StartProgramOutcome outcome;
        std::optional<std::string> warning;
    };
    // A normal exit with code 0 gives no warning, and neither does a program that never started. A
    // signal is named by number and name, as 9 (Killed) for SIGKILL.
    for (const Case& c : std::vector<Case>{
             {{Status::Ended, {}, {Kind::Exited, 0}}, std::nullopt},
             {{Status::Ended, {}, {Kind::Exited, 3}},
              "The update program ended with the error code 3. The device may not have been updated."},
             {{Status::Ended, {}, {Kind::Signalled, SIGKILL}},
              "The update program was stopped by signal 9 (Killed). The device may not have been updated."},
             {{Status::StillRunning, {}, {}},
              "The update program is still running after 150 seconds. It goes on by itself; another update "
              "can "
              "start only when it has ended."},
             {{Status::NotStarted, "cannot start", {}}, std::nullopt},
         }) {
        EXPECT_EQ(UpdaterEndWarning(c.outcome), c.warning);
    }
}

} // namespace
} // namespace ruz
