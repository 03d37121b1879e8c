#include "app/StartProgram.h"

#include "platform/Clock.h"
#include "platform/Process.h"

#include "Scripts.h"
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
    std::uint64_t now = 5000;
    std::vector<unsigned> sleeps;
};

// A program that reports ending on its n-th poll (never when n is 0).
class ScriptedProcess final : public RunningProcess {
public:
    ScriptedProcess(int endsOnPoll, int& polls) : endsOnPoll_(endsOnPoll), polls_(polls) {}
    bool hasEnded() override { return ++polls_ == endsOnPoll_; }

private:
    int endsOnPoll_;
    int& polls_;
};

class ScriptedLauncher final : public ProcessLauncher {
public:
    Result<std::unique_ptr<RunningProcess>>
    start(const std::string& program, const std::vector<std::string>& args, bool hidden) override {
        this->program = program;
        this->args = args;
        this->hidden = hidden;
        if (!failure.empty())
            return Error{failure};
        return std::unique_ptr<RunningProcess>(std::make_unique<ScriptedProcess>(endsOnPoll, polls));
    }
    int endsOnPoll = 0;
    std::string failure;
    int polls = 0;
    std::string program;
    std::vector<std::string> args;
    bool hidden = false;
};

TEST(SplitParameters, splitsAtBlanksAndGroupsQuotedText) {
    struct Case {
        std::string parameter;
        std::vector<std::string> args;
    };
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
        EXPECT_EQ(launcher.polls, static_cast<int>(c.sleeps) + 1);
    }
}

TEST(StartProgram, defaultLimitIs150Seconds) {
    ScriptedLauncher launcher;
    ScriptedClock clock;
    ProgramStarter starter(launcher, clock);
    const std::uint64_t begin = clock.now;
    EXPECT_EQ(starter.Start_Program("/p", "", false).status, Status::StillRunning);
    EXPECT_EQ(clock.now - begin, 150000u);
}

TEST(StartProgram, passesProgramSplitParametersAndHiddenFlag) {
    ScriptedLauncher launcher;
    launcher.endsOnPoll = 1;
    ScriptedClock clock;
    ProgramStarter starter(launcher, clock);
    starter.Start_Program("/opt/prog/tool", "-q \"a b\"", true);
    EXPECT_EQ(launcher.program, "/opt/prog/tool");
    EXPECT_EQ(launcher.args, (std::vector<std::string>{"-q", "a b"}));
    EXPECT_TRUE(launcher.hidden);
}

TEST(StartProgram, startFailure_isNotStartedWithTheReasonAndNoWait) {
    ScriptedLauncher launcher;
    launcher.failure = "cannot start \"/p\": No such file or directory";
    ScriptedClock clock;
    ProgramStarter starter(launcher, clock);
    const StartProgramOutcome outcome = starter.Start_Program("/p", "", false);
    EXPECT_EQ(outcome.status, Status::NotStarted);
    EXPECT_EQ(outcome.error, launcher.failure);
    EXPECT_TRUE(clock.sleeps.empty());
}

// With real processes and the system clock.

std::uint64_t ElapsedMs(std::chrono::steady_clock::time_point since) {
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
    EXPECT_LT(ElapsedMs(before), 1500u);
    EXPECT_EQ(test::TempDir::read(dir.file("args")), "[-f]\n[job file.xml]\n[]\n");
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

    ASSERT_TRUE(test::WaitForFile(pidFile));
    pid_t pid = 0;
    std::ifstream(pidFile) >> pid;
    ASSERT_GT(pid, 0);
    EXPECT_EQ(::kill(pid, 0), 0); // still there
    ::kill(pid, SIGKILL);
    int status = 0;
    EXPECT_EQ(::waitpid(pid, &status, 0), pid);
}

TEST(StartProgramRun, missingProgram_isNotStartedWithTheReason) {
    test::TempDir dir;
    PosixProcessLauncher launcher;
    SystemClock clock;
    ProgramStarter starter(launcher, clock);
    const StartProgramOutcome outcome = starter.Start_Program(dir.file("Ethernet_Update.exe"), "", false);
    EXPECT_EQ(outcome.status, Status::NotStarted);
    EXPECT_EQ(outcome.error,
              "cannot start \"" + dir.file("Ethernet_Update.exe") + "\": No such file or directory");
}

} // namespace
} // namespace ruz
