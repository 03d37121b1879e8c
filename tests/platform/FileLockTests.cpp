/*
 * Tests FileLock::take, whose status is Held, Busy or Failed. It is tried against a second take in
 * this process, against flock(1) run in other processes, and with its descriptor passed on to a
 * program started through ProgramStarter. A held lock is let go when its FileLock leaves scope,
 * unless a started program still holds the inherited descriptor.
 */
#include "platform/FileLock.h"

#include "app/StartProgram.h"
#include "platform/Clock.h"

#include "StubUpdater.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace ruz {
namespace {

using Status = FileLock::Status;

// What `flock -n` in another process finds: 0 it got the lock, 1 the lock is held.
int OtherProcessTries(const std::string& path) {
    // -n gives up at once instead of waiting, and -E 1 makes a conflict exit with 1. The path is
    // placed in single quotes for the shell.
    const int status = std::system(("flock -n -E 1 '" + path + "' true").c_str());
    // Returns -1 if the shell did not exit normally, for instance when a signal killed it.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FileLock, heldLockRefusesEveryOtherTakerUntilReleased) {
    test::TempDir dir;
    const std::string path = dir.file("update.lock");
    {
        const FileLock first = FileLock::take(path);
        ASSERT_EQ(first.status(), Status::Held) << first.error();
        EXPECT_GE(first.fd(), 0);
        // A second take in the same process is refused too.
        EXPECT_EQ(FileLock::take(path).status(), Status::Busy); // another window of this program
        EXPECT_EQ(OtherProcessTries(path), 1);
    }
    // Once the first lock leaves scope, another process can take it.
    EXPECT_EQ(OtherProcessTries(path), 0);
    EXPECT_EQ(FileLock::take(path).status(), Status::Held);
}

TEST(FileLock, lockHeldByAnotherProcessIsBusy) {
    test::TempDir dir;
    const std::string path = dir.file("update.lock");
    const std::string ready = dir.file("ready");
    // The other process holds the lock until the test removes `ready`.
    ASSERT_EQ(std::system(("flock '" + path + "' sh -c 'touch \"" + ready + "\"; while [ -e \"" + ready +
                           "\" ]; do sleep 0.01; done' &")
                              .c_str()),
              0);
    // Waits up to five seconds, 500 times 10 ms, for the other process to hold the lock.
    for (int i = 0; i < 500 && !std::filesystem::exists(ready); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(FileLock::take(path).status(), Status::Busy);
    // Removing ready ends the background loop, which releases the lock.
    std::filesystem::remove(ready);
}

TEST(FileLock, fileThatCannotBeOpenedFailsWithTheReason) {
    test::TempDir dir;
    // The link points at a file that does not exist. The take must not follow it and create that
    // file.
    std::filesystem::create_symlink(dir.file("elsewhere"), dir.file("planted.lock"));
    struct Case {
        std::string path;
        const char* reason;
    };
    for (const Case& c : {Case{dir.file("missing/update.lock"), "No such file or directory"},
                          Case{dir.file("planted.lock"), "Too many levels of symbolic links"}}) {
        const FileLock lock = FileLock::take(c.path);
        EXPECT_EQ(lock.status(), Status::Failed);
        EXPECT_EQ(lock.error(), "cannot open the lock \"" + c.path + "\": " + c.reason);
        // A failed lock holds no descriptor.
        EXPECT_EQ(lock.fd(), -1);
    }
    // The link's target was never created.
    EXPECT_FALSE(std::filesystem::exists(dir.file("elsewhere")));
}

// A program given the lock's descriptor keeps the lock after we let go, until it ends: an updater
// still running after the wait keeps a second update out.
TEST(FileLock, inheritedLockLivesUntilTheProgramHoldingItEnds) {
    test::TempDir dir;
    const std::string path = dir.file("update.lock");
    // The stub updater sleeps 1500 ms before it exits.
    const std::string updater = test::PlaceStubUpdater(dir.path(), "sleep_ms 1500\nexit 0\n");
    {
        const FileLock lock = FileLock::take(path);
        ASSERT_TRUE(lock.held()) << lock.error();
        PosixProcessLauncher launcher;
        SystemClock clock;
        ProgramStarter starter(launcher, clock);
        // The lock's descriptor is handed to the started program. The stub is still asleep when
        // Start_Program's wait ends.
        EXPECT_EQ(starter.Start_Program(updater, "", false, 200, {lock.fd()}).status,
                  StartProgramOutcome::Status::StillRunning);
    }
    // Our FileLock is gone, but the running updater still holds the lock.
    EXPECT_EQ(FileLock::take(path).status(), Status::Busy);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Polls every 20 ms, for up to 20 seconds, until the updater exits and the lock is free.
    while (FileLock::take(path).status() == Status::Busy && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(FileLock::take(path).status(), Status::Held);
}

} // namespace
} // namespace ruz
