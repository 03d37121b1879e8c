/*
 * Tests PosixProcessLauncher::start and the RunningProcess it returns by running small /bin/sh
 * scripts from a temporary folder. Each script writes what it observes (its arguments, its signal
 * state, its open descriptors) into a file, and the test reads that file once the process has
 * ended. EndsWithin waits for the exit by polling hasEnded, so a process that never ends fails the
 * test instead of hanging it. The third argument to start is either a bool or a brace-initialised
 * value that also lists descriptors to hand to the child.
 */
#include "platform/Process.h"

#include "Scripts.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

namespace ruz {
namespace {

using namespace std::chrono_literals;

// Polls every 5 ms and gives false once the deadline passes, so that the caller can fail instead
// of waiting forever.
bool EndsWithin(RunningProcess& process, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!process.hasEnded()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

TEST(Process, hasEnded_turnsTrueOnceTheProgramExitsAndStaysTrue) {
    test::TempDir dir;
    const std::string go = dir.file("go");
    const std::string program =
        test::WriteScript(dir, "wait.sh", "while [ ! -e \"$1\" ]; do sleep 0.01; done\n");
    PosixProcessLauncher launcher;
    auto started = launcher.start(program, {go}, false);
    ASSERT_TRUE(started.ok()) << started.error();
    RunningProcess& process = *started.value();

    // Checked before "go" is written, so the script cannot have finished yet.
    EXPECT_FALSE(process.hasEnded());
    dir.write("go", "");
    EXPECT_TRUE(EndsWithin(process, 3s));
    // Asked again after the wait, so a true answer must persist rather than be reported once.
    EXPECT_TRUE(process.hasEnded());
}

TEST(Process, start_passesTheProgramAsArgvZeroAndEachArgumentUnchanged) {
    test::TempDir dir;
    const std::string out = dir.file("args");
    const std::string program = test::WriteScript(
        dir, "args.sh", "{ printf '%s\\n' \"$0\"; for a; do printf '[%s]\\n' \"$a\"; done; } > \"$1\"\n");
    PosixProcessLauncher launcher;
    // No shell sees the arguments, so its special characters arrive as they are.
    auto started = launcher.start(program, {out, "two words", "", "$HOME;*"}, true);
    ASSERT_TRUE(started.ok()) << started.error();
    ASSERT_TRUE(EndsWithin(*started.value(), 3s));
    EXPECT_EQ(test::TempDir::read(out), program + "\n[" + out + "]\n[two words]\n[]\n[$HOME;*]\n");
}

TEST(Process, start_givesTheProgramDefaultSignalHandling) {
    test::TempDir dir;
    const std::string out = dir.file("status");
    // Shell builtins only: while the shell starts a command it briefly blocks every signal itself.
    const std::string program = test::WriteScript(
        dir, "signals.sh",
        "while read -r name value; do case $name in SigBlk:|SigIgn:) echo $name $value;; esac; done"
        " < /proc/$$/status > \"$1\"\n");
    // SIGUSR1 is blocked and SIGUSR2 ignored in this process before start. Both the signal mask
    // and ignored dispositions carry over into a forked child and across exec, so the child shows
    // neither only if start resets them.
    sigset_t usr1;
    sigemptyset(&usr1);
    sigaddset(&usr1, SIGUSR1);
    sigset_t oldMask;
    ASSERT_EQ(sigprocmask(SIG_BLOCK, &usr1, &oldMask), 0);
    const auto oldHandler = std::signal(SIGUSR2, SIG_IGN);

    PosixProcessLauncher launcher;
    auto started = launcher.start(program, {out}, false);
    // The mask and handler are restored before the ASSERT, so a failed start does not leave this
    // process with SIGUSR1 blocked.
    sigprocmask(SIG_SETMASK, &oldMask, nullptr);
    std::signal(SIGUSR2, oldHandler);
    ASSERT_TRUE(started.ok()) << started.error();
    ASSERT_TRUE(EndsWithin(*started.value(), 3s));

    std::ifstream lines(out);
    std::string name;
    std::string hexMask;
    int seen = 0;
    while (lines >> name >> hexMask) {
        SCOPED_TRACE(name);
        // The SigBlk and SigIgn values in /proc status are hexadecimal masks in which bit n-1
        // stands for signal n.
        const unsigned long long mask = std::stoull(hexMask, nullptr, 16);
        EXPECT_EQ(mask & (1ull << (SIGUSR1 - 1)), 0u);
        EXPECT_EQ(mask & (1ull << (SIGUSR2 - 1)), 0u);
        ++seen;
    }
    // Requiring both lines keeps an empty or cut-short status file from passing.
    EXPECT_EQ(seen, 2);
}

TEST(Process, start_passesOnlyTheInheritedCloseOnExecDescriptors) {
    test::TempDir dir;
    const std::string program = test::WriteScript(
        dir, "fds.sh", "for fd; do [ -e /proc/$$/fd/$fd ] && echo $fd; done > \"$0.out\"; exit 0\n");
    // Both descriptors are close-on-exec, but only kept is named in the start options. The child
    // should therefore find kept open and closed gone.
    const int kept = ::open(dir.path().c_str(), O_RDONLY | O_CLOEXEC);
    const int closed = ::open(dir.path().c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(kept, 0);
    ASSERT_GE(closed, 0);
    PosixProcessLauncher launcher;
    auto started = launcher.start(program, {std::to_string(kept), std::to_string(closed)}, {false, {kept}});
    ASSERT_TRUE(started.ok()) << started.error();
    ASSERT_TRUE(EndsWithin(*started.value(), 3s));
    // Exit status 0 shows that the script ran to its end and wrote its report.
    EXPECT_EQ(started.value()->end(), (ProcessEnd{ProcessEnd::Kind::Exited, 0}));
    EXPECT_EQ(test::TempDir::read(program + ".out"), std::to_string(kept) + "\n");
    // Still close-on-exec here: only that one child was given it.
    EXPECT_EQ(::fcntl(kept, F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
    ::close(kept);
    ::close(closed);
}

TEST(Process, start_reportsWhyAProgramCannotRun) {
    test::TempDir dir;
    // A valid script whose execute bit is removed below, so exec fails with permission denied
    // rather than format error.
    const std::string notExecutable = dir.write("plain.sh", "#!/bin/sh\nexit 0\n");
    ::chmod(notExecutable.c_str(), 0644);
    const std::string noFormat = dir.write("text.exe", "just text\n");
    ::chmod(noFormat.c_str(), 0755);
    struct Case {
        std::string program;
        const char* reason;
    };
    // Each case expects "cannot start", the quoted path and the system's reason. Exec format error
    // for an executable text file shows that start does not fall back to running it through a
    // shell.
    for (const Case& c : {
             Case{dir.file("Ethernet_Update.exe"), "No such file or directory"},
             Case{notExecutable, "Permission denied"},
             Case{noFormat, "Exec format error"},
             Case{dir.path(), "Permission denied"},
         }) {
        SCOPED_TRACE(c.program);
        PosixProcessLauncher launcher;
        const auto started = launcher.start(c.program, {}, false);
        ASSERT_FALSE(started.ok());
        EXPECT_EQ(started.error(), "cannot start \"" + c.program + "\": " + c.reason);
    }
}

} // namespace
} // namespace ruz
