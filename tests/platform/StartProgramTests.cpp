/*
 * Tests ProgramStarter::Start_Program and SplitParameters, first against scripted doubles and then
 * against real processes. The doubles share state through the test. ScriptedLauncher records the
 * program, arguments and launch options it receives, and hands out a ScriptedProcess that counts
 * polls in the launcher's own counter. ScriptedClock advances only by the sleeps it is asked for,
 * so poll and sleep counts can be checked exactly. The real-process tests pair
 * PosixProcessLauncher with SystemClock to check exit codes, signals, argument splitting, elapsed
 * time, and that a program still running at the limit is left running.
 */
#include "app/StartProgram.h"

#include "platform/Clock.h"
#include "platform/Process.h"

#include "Scripts.h"
#include "StubUpdater.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <csignal>
#include <fstream>

namespace ruz {
namespace {

using namespace std::chrono_literals;
using Status = StartProgramOutcome::Status;

// Time moves only when the code under test sleeps.
class ScriptedClock final : public TickClock {
public:
    std::uint64_t nowMs() override { return now; }
    void sleepMs(unsigned ms) override {
        sleeps.push_back(ms);
        now += ms;
    }
    // Starts away from zero, so the starter has to measure its limit from the time it began. A
    // check against the absolute clock value would stop the default-limit test after 145000 ms
    // instead of 150000.
    std::uint64_t now = 5000;
    std::vector<unsigned> sleeps;
};

// A program that reports ending on its n-th poll (never when n is 0).
class ScriptedProcess final : public RunningProcess {
public:
    ScriptedProcess(int endsOnPoll, int& polls, ProcessEnd end)
        : endsOnPoll_(endsOnPoll), polls_(polls), end_(end) {}
    bool hasEnded() override { return ++polls_ == endsOnPoll_; }
    ProcessEnd end() const override { return end_; }

private:
    int endsOnPoll_;
    // Refers to the launcher's counter, so the test can read the number of polls after
    // Start_Program returns without reaching the process object.
    int& polls_;
    ProcessEnd end_;
};

class ScriptedLauncher final : public ProcessLauncher {
public:
    using ProcessLauncher::start;
    Result<std::unique_ptr<RunningProcess>> start(const std::string& started,
                                                  const std::vector<std::string>& arguments,
                                                  const LaunchOptions& launch) override {
        program = started;
        args = arguments;
        options = launch;
        // The inputs are recorded before this check, so they are kept even for a failing start.
        if (!failure.empty())
            return Error{failure};
        return std::unique_ptr<RunningProcess>(std::make_unique<ScriptedProcess>(endsOnPoll, polls, end));
    }
    int endsOnPoll = 0;
    ProcessEnd end{ProcessEnd::Kind::Exited, 0};
    std::string failure;
    int polls = 0;
    std::string program;
    std::vector<std::string> args;
    LaunchOptions options;
};

TEST(SplitParameters, splitsAtBlanksAndGroupsQuotedText) {
    struct Case {
        std::string parameter;
        std::vector<std::string> args;
    };
    // Quotes group text and are dropped wherever they sit, so a"b c"d becomes the single argument
    // ab cd. An empty pair of quotes gives an empty argument, and an unclosed quote runs to the
    // end.
    for (const Case& c : std::vector<Case>{
             {"", {}},
             {"   ", {}},
             {"-a", {"-a"}},
             {"  -a \t b  ", {"-a", "b"}},
             {"\"C:\\Program Files\\x.xml\" -v", {"C:\\Program Files\\x.xml", "-v"}},
             {"a\"b c\"d", {"ab cd"}},
             {"\"\" x", {"", "x"}},
             {"\"open to the end", {"open to the end"}},
         }) {
        SCOPED_TRACE(c.parameter);
        EXPECT_EQ(SplitParameters(c.parameter), c.args);
    }
}

TEST(StartProgram, pollsEvery10msUntilTheProgramEnds) {
    struct Case {
        int endsOnPoll;
        unsigned limitMs;
        Status status;
        std::size_t sleeps;
    };
    // Polls fall at 0, 10, 20 ... ms of scripted time. With a 100 ms limit, the 11th poll lands at
    // 100 ms and reaches it. With 95 ms, the 10th poll at 90 ms is still short, so one more sleep
    // leads to an 11th poll at 100 ms. A limit of 0 is reached at the first poll.
    for (const Case& c : {
             Case{1, StartProgramLimitMs, Status::Ended, 0}, // ends at once: back after the first poll
             Case{4, StartProgramLimitMs, Status::Ended, 3},
             Case{0, 100, Status::StillRunning, 10}, // 100 ms reached on the 11th poll
             Case{0, 95, Status::StillRunning, 10},  // a limit between polls waits for the next one
             Case{11, 100, Status::Ended, 10},       // ending on the last poll still counts as ended
             Case{0, 0, Status::StillRunning, 0},
         }) {
        SCOPED_TRACE(testing::Message() << "ends on poll " << c.endsOnPoll << ", limit " << c.limitMs);
        ScriptedLauncher launcher;
        launcher.endsOnPoll = c.endsOnPoll;
        ScriptedClock clock;
        ProgramStarter starter(launcher, clock);
        const StartProgramOutcome outcome =
            starter.Start_Program("/opt/prog/Ethernet_Update.exe", "", false, c.limitMs);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(clock.sleeps, std::vector<unsigned>(c.sleeps, StartProgramPollMs));
        // The first poll comes before any sleep and each sleep is followed by one poll, so there
        // is always one more poll than sleeps.
        EXPECT_EQ(launcher.polls, static_cast<int>(c.sleeps) + 1);
    }
}

TEST(StartProgram, defaultLimitIs150Seconds) {
    ScriptedLauncher launcher;
    ScriptedClock clock;
    ProgramStarter starter(launcher, clock);
    const std::uint64_t begin = clock.now;
    // endsOnPoll stays 0, so the program never ends and the call runs out the whole default limit
    // in poll-sized steps.
    EXPECT_EQ(starter.Start_Program("/p", "", false).status, Status::StillRunning);
    EXPECT_EQ(clock.now - begin, 150000u);
}

TEST(StartProgram, passesProgramSplitParametersHiddenFlagAndInheritedFds) {
    ScriptedLauncher launcher;
    launcher.endsOnPoll = 1;
    launcher.end = {ProcessEnd::Kind::Signalled, SIGTERM};
    ScriptedClock clock;
    ProgramStarter starter(launcher, clock);
    const StartProgramOutcome outcome =
        starter.Start_Program("/opt/prog/tool", "-q \"a b\"", true, StartProgramLimitMs, {7});
    EXPECT_EQ(launcher.program, "/opt/prog/tool");
    EXPECT_EQ(launcher.args, (std::vector<std::string>{"-q", "a b"}));
    EXPECT_TRUE(launcher.options.hidden);
    EXPECT_EQ(launcher.options.inheritedFds, std::vector<int>{7});
    // The signalled end comes back exactly as the launcher's process reported it.
    EXPECT_EQ(outcome.end, launcher.end);
}

TEST(StartProgram, startFailure_isNotStartedWithTheReasonAndNoWait) {
    ScriptedLauncher launcher;
    launcher.failure = "cannot start \"/p\": No such file or directory";
    ScriptedClock clock;
    ProgramStarter starter(launcher, clock);
    const StartProgramOutcome outcome = starter.Start_Program("/p", "", false);
    EXPECT_EQ(outcome.status, Status::NotStarted);
    EXPECT_EQ(outcome.error, launcher.failure);
    // A start failure returns before the poll loop, so nothing sleeps.
    EXPECT_TRUE(clock.sleeps.empty());
}

// With real processes and the system clock.

std::uint64_t ElapsedMs(std::chrono::steady_clock::time_point since) {
    // Whole milliseconds of steady-clock time since `since`, truncated toward zero.
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - since)
            .count());
}

TEST(StartProgramRun, programThatEndsAtOnce_returnsAtOnceWithItsArguments) {
    test::TempDir dir;
    const std::string program =
        test::WriteScript(dir, "Ethernet_Update.exe",
                          "for a; do printf '[%s]\\n' \"$a\"; done > \"" + dir.file("args") + "\"\nexit 3\n");
    PosixProcessLauncher launcher;
    SystemClock clock;
    ProgramStarter starter(launcher, clock);
    const auto before = std::chrono::steady_clock::now();
    const StartProgramOutcome outcome = starter.Start_Program(program, "-f \"job file.xml\" \"\"", false);
    EXPECT_EQ(outcome.status, Status::Ended);
    // Far below the 150 s default, because the starter returns as soon as a poll sees that the
    // program has ended.
    EXPECT_LT(ElapsedMs(before), 1500u);
    EXPECT_EQ(test::TempDir::read(dir.file("args")), "[-f]\n[job file.xml]\n[]\n");
}

// The stub updater, told how to end, run with a short limit in place of the 150 s.
TEST(StartProgramRun, outcomeTellsTheExitCodeTheSignalOrThatTheProgramStillRuns) {
    using Kind = ProcessEnd::Kind;
    struct Case {
        const char* instructions;
        unsigned limitMs;
        Status status;
        ProcessEnd end;
    };
    // Programs that end at once get a generous 10 s. The sleeping one gets 300 ms, so its limit is
    // hit long before its 2000 ms sleep ends.
    for (const Case& c : {
             Case{"exit 0", 10000, Status::Ended, {Kind::Exited, 0}},
             Case{"exit 3", 10000, Status::Ended, {Kind::Exited, 3}},
             Case{"signal 9", 10000, Status::Ended, {Kind::Signalled, SIGKILL}},
             Case{"signal 15", 10000, Status::Ended, {Kind::Signalled, SIGTERM}},
             Case{"sleep_ms 2000\nexit 0", 300, Status::StillRunning, {}},
         }) {
        SCOPED_TRACE(c.instructions);
        test::TempDir dir;
        const std::string program = test::PlaceStubUpdater(dir.path(), c.instructions);
        PosixProcessLauncher launcher;
        SystemClock clock;
        ProgramStarter starter(launcher, clock);
        const StartProgramOutcome outcome = starter.Start_Program(program, "", false, c.limitMs);
        EXPECT_EQ(outcome.status, c.status);
        // For StillRunning the end stays default-constructed, which is what the {} in the last
        // case expects.
        EXPECT_EQ(outcome.end, c.end);
    }
}

TEST(StartProgramRun, programStillRunningAtTheLimit_isLeftRunning) {
    test::TempDir dir;
    const std::string pidFile = dir.file("pid");
    const std::string program = test::WriteScript(dir, "slow.sh",
                                                  "echo $$ > \"" + pidFile + ".tmp\"; mv \"" + pidFile +
                                                      ".tmp\" \"" + pidFile + "\"; exec sleep 5\n");
    PosixProcessLauncher launcher;
    SystemClock clock;
    ProgramStarter starter(launcher, clock);
    const auto before = std::chrono::steady_clock::now();
    const StartProgramOutcome outcome = starter.Start_Program(program, "", false, 200);
    const std::uint64_t elapsed = ElapsedMs(before);
    EXPECT_EQ(outcome.status, Status::StillRunning);
    EXPECT_GE(elapsed, 199u); // whole milliseconds: the counter may tick just after the start
    EXPECT_LT(elapsed, 2000u);

    // The file may appear only after Start_Program returns, so the test waits for it.
    ASSERT_TRUE(test::WaitForFile(pidFile));
    pid_t pid = 0;
    std::ifstream(pidFile) >> pid;
    ASSERT_GT(pid, 0);
    EXPECT_EQ(::kill(pid, 0), 0); // still there
    ::kill(pid, SIGKILL);
    int status = 0;
    // waitpid returning this pid shows the program is an unreaped child of the test process, and
    // the wait reaps it.
    EXPECT_EQ(::waitpid(pid, &status, 0), pid);
}

TEST(StartProgramRun, missingProgram_isNotStartedWithTheReason) {
    test::TempDir dir;
    PosixProcessLauncher launcher;
    SystemClock clock;
    ProgramStarter starter(launcher, clock);
    const StartProgramOutcome outcome = starter.Start_Program(dir.file("Ethernet_Update.exe"), "", false);
    EXPECT_EQ(outcome.status, Status::NotStarted);
    // The reason is the launcher's message: the path in quotes followed by the system's error
    // text.
    EXPECT_EQ(outcome.error,
              "cannot start \"" + dir.file("Ethernet_Update.exe") + "\": No such file or directory");
}

} // namespace
} // namespace ruz
