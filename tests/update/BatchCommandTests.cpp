// `ruzovuredu-cli batch` with the stub updater; real echo requests go only to 127.0.0.0/8 on this
// machine's loopback, or on the loopback of a network namespace the test creates for itself.

#include "cli/BatchCommand.h"
#include "comm/CommSettings.h"
#include "platform/Clock.h"
#include "platform/EchoSweep.h"
#include "platform/FileSystem.h"
#include "platform/IcmpEcho.h"
#include "platform/Process.h"
#include "update/BatchPlan.h"
#include "update/UpdateHistory.h"

#include "CommandOutcome.h"
#include "NetworkNamespace.h"
#include "ScriptedInterfaces.h"
#include "StubUpdater.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace ruz::cli {
namespace {

using Outcome = test::CommandOutcome;

// Semicolon-separated header in the plan's column order, with CRLF line ends as a spreadsheet
// saves them.
const std::string Header =
    "name;address;ip;mask;gateway;rs232_baud;rs232_parity;rs422_baud;rs422_parity;choice;read_back\r\n";

std::string Row(const std::string& name, const std::string& address, const std::string& ip,
                const std::string& gateway = "", const std::string& baud = "115200") {
    return name + ";" + address + ";" + ip + ";255.255.255.0;" + gateway + ";" + baud +
           ";NONE;115200;NONE;configuration;no\r\n";
}

// Uses the real ICMP sweep and client, process launcher and clock, so the command starts the stub
// updater as a real process.
struct BatchCommand : ::testing::Test {
    test::TempDir program;
    IcmpEchoSweep sweep;
    IcmpEchoClient echo;
    PosixProcessLauncher launcher;
    SystemClock clock;
    test::ScriptedInterfaces interfaces;
    // The time the command gives one updater before it counts it as still running; a test lowers
    // it before calling batch.
    unsigned updaterLimitMs = StartProgramLimitMs;

    void SetUp() override {
        test::PlaceStubUpdater(program.path());
        program.write("MASTER/sim40820.sim", "firmware");
        PosixFileSystem fs;
        ASSERT_TRUE(fs.createDirectories(program.file("PROJECTS/Line 1")));
        ASSERT_TRUE(SaveCommSettings(fs, conf("Line 1"), CommSettings{}));
    }
    // Runs the batch command on `args` with captured output and error streams and returns the exit
    // code with both texts.
    Outcome batch(const std::vector<std::string>& args) {
        std::ostringstream out, err;
        const int code = RunCommand(
            BatchCommandWith({program.path(), sweep, echo, launcher, clock, interfaces, updaterLimitMs}),
            args, out, err);
        return {code, out.str(), err.str()};
    }
    std::string conf(const std::string& name) const {
        return program.file("PROJECTS/" + name + "/ParGen.xml");
    }
    // Counts every file and folder under the program folder, at any depth; an equal count before
    // and after shows nothing was created or removed, but not that nothing was rewritten, which is
    // why tests also compare a file's content.
    std::size_t entries() const {
        return static_cast<std::size_t>(
            std::distance(std::filesystem::recursive_directory_iterator(program.path()),
                          std::filesystem::recursive_directory_iterator()));
    }
};

TEST_F(BatchCommand, checkOfASoundPlanListsWhatItChangesAndWritesNothing) {
    const std::string saved = test::TempDir::read(conf("Line 1"));
    const std::string plan =
        program.write("plan.csv", Header + Row("Line 1", "127.0.0.1", "192.168.0.10", "192.168.0.1") +
                                      Row("Line 2", "127.0.0.2", "192.168.0.11", "", "9600"));
    const std::size_t before = entries();
    const Outcome run = batch({plan, "--check"});
    EXPECT_EQ(run.out, "line 2, configuration \"Line 1\": changes\n"
                       "  gateway: off -> 192.168.0.1\n"
                       "the plan is sound: 2 rows, 1 existing configuration, 1 new one\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(entries(), before);
    EXPECT_EQ(test::TempDir::read(conf("Line 1")), saved);
}

TEST_F(BatchCommand, aDuplicatedAddressNamesBothLinesAndNothingIsWrittenOrSent) {
    const std::string plan = program.write("plan.csv", Header + Row("Line 1", "127.0.0.1", "192.168.0.10") +
                                                           Row("Line 2", "127.0.0.2", "192.168.0.10"));
    const std::string duplicate =
        "line 3, column ip, \"192.168.0.10\": line 2 gives the same address: two devices "
        "would share 192.168.0.10\n";
    const Outcome check = batch({plan, "--check"});
    // With --check the report also covers the existing configuration; without it only the error is
    // printed.
    EXPECT_EQ(check.out, duplicate + "line 2, configuration \"Line 1\": no change\n");
    EXPECT_EQ(check.err, "ruzovuredu-cli batch: the plan has 1 error\n");
    EXPECT_EQ(check.code, 1);

    const std::size_t before = entries();
    const Outcome run = batch({plan});
    EXPECT_EQ(run.out, duplicate);
    EXPECT_EQ(run.err, "ruzovuredu-cli batch: the plan has 1 error; nothing was written\n");
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(entries(), before);
    // The stub appends a line to its jobs file each time it starts, so empty text shows it was
    // never started.
    EXPECT_EQ(test::StubUpdaterJobs(program.path()), "");
}

TEST_F(BatchCommand, aMissingPlanFailsAndWrongWordsAreUsageErrors) {
    // A plan file that does not exist is a run failure with code 1, and the message names the
    // path.
    const Outcome missing = batch({program.file("none.csv"), "--check"});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.out.find(program.file("none.csv")), std::string::npos) << missing.out;
    // Each of these argument lists, with no plan, an unknown option, a value on a flag or two
    // plans, must give usage code 2 and end with the usage line.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{},
                                               {"--check"},
                                               {"plan.csv", "--check", "--json"},
                                               {"plan.csv", "--check=no"},
                                               {"a.csv", "b.csv"}}) {
        const Outcome run = batch(args);
        EXPECT_EQ(run.code, 2) << ::testing::PrintToString(args);
        EXPECT_TRUE(
            run.err.ends_with("usage: ruzovuredu-cli batch PLAN.csv [--check] [--quiet] [--report FILE]\n"))
            << run.err;
    }
}

// Twenty devices on the loopback: each configuration written (the existing one kept as .bak),
// every address checked at once, then one update after another in plan order, each recorded.
TEST_F(BatchCommand, twentyLoopbackRowsAreWrittenCheckedAndUpdatedInPlanOrder) {
    const std::string saved = test::TempDir::read(conf("Line 1"));
    std::string rows = Row("Line 1", "127.0.1.1", "192.168.0.10");
    std::string jobs = "127.0.1.1\n";
    for (int unit = 2; unit <= 20; ++unit) {
        const std::string n = std::to_string(unit);
        rows += Row("Line " + n, "127.0.1." + n, "192.168.0." + std::to_string(10 + unit));
        jobs += "127.0.1." + n + "\n";
    }
    const Outcome run = batch({program.write("plan.csv", Header + rows)});
    SKIP_WITHOUT_ECHO_SOCKET(run);
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    EXPECT_EQ(test::StubUpdaterJobs(program.path()), jobs);
    // Progress goes to the error stream: every configuration is written first, then all 20
    // addresses are checked together, and only then does the first update start.
    EXPECT_TRUE(run.err.starts_with("row 1 of 20, Line 1: writing the configuration\n")) << run.err;
    EXPECT_NE(run.err.find("\nchecking 20 addresses at once\nrow 1 of 20, Line 1: updating the device at "
                           "127.0.1.1\n"),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(run.out.starts_with("line  name     address     outcome\n"
                                    "2     Line 1   127.0.1.1   the updater: exit 0\n"))
        << run.out;

    PosixFileSystem fs;
    EXPECT_EQ(test::TempDir::read(PreviousSettingsPath(conf("Line 1"))), saved);
    EXPECT_FALSE(fs.exists(PreviousSettingsPath(conf("Line 2"))));
    const CommSettings settings = LoadCommSettings(fs, conf("Line 20")).value();
    EXPECT_EQ(settings.Ethernet_IP4, "30");
    EXPECT_EQ(settings.RS232_Baud, 7);
    EXPECT_TRUE(fs.isFile(program.file("PROJECTS/Line 20/bin/bank.bin")));
    const std::string history = test::TempDir::read(UpdateHistoryPath(program.file("PROJECTS/Line 20")));
    // The history entry of the last row names its device address, the choice and the read-back
    // answer.
    EXPECT_NE(history.find(",127.0.1.20,configuration,no,"), std::string::npos) << history;
}

// The first updater outlives its limit: it goes on by itself, and no other is started meanwhile.
TEST_F(BatchCommand, anUpdaterStillRunningLeavesTheRemainingRowsUnstarted) {
    // The stub runs 1500 ms while the command waits only 200 ms, so the first updater is left
    // running.
    test::PlaceStubUpdater(program.path(), "sleep_ms 1500\n");
    updaterLimitMs = 200;
    const Outcome run = batch({program.write("plan.csv", Header + Row("A", "127.0.0.1", "192.168.0.10") +
                                                             Row("B", "127.0.0.1", "192.168.0.11")),
                               "--quiet", "--report", program.file("report.html")});
    SKIP_WITHOUT_ECHO_SOCKET(run);
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, "line  name  address    outcome\n"
                       "2     A     127.0.0.1  the updater: still running\n"
                       "3     B     127.0.0.1  not started: an updater is still running\n"
                       "wrote " +
                           program.file("report.html") + "\n");
    // The table, then each configuration's report with its settings and history.
    const std::string page = test::TempDir::read(program.file("report.html"));
    EXPECT_NE(page.find("<title>Commissioning plan " + program.file("plan.csv") + "</title>"),
              std::string::npos);
    EXPECT_NE(page.find("<tr><td>2</td><td>A</td><td>127.0.0.1</td><td class=\"bad\">the updater: still "
                        "running</td></tr>\n<tr><td>3</td><td>B</td>"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("<h2>Commissioning report: B</h2>"), std::string::npos) << page;
    EXPECT_NE(page.find("<tr><th>IP address</th><td>192.168.0.11</td></tr>"), std::string::npos) << page;
    // The row whose updater is still running counts as not updated, as does the row never started.
    EXPECT_EQ(run.err, "ruzovuredu-cli batch: 2 rows of 2 not updated\n");
    // Only one line: the second stub was never launched.
    EXPECT_EQ(test::StubUpdaterJobs(program.path()), "127.0.0.1\n");
}

// A fixture of its own, so these tests run through the namespace helper instead of the
// BatchCommand fixture.
class BatchNamespace : public test::NetworkNamespace {};

// Echo replies are off in the namespace and the responder answers for 127.0.0.2 alone: the row at
// 127.0.0.3 is written but not updated, and says so.
TEST_F(BatchNamespace, aSilentDeviceIsNotUpdatedAndTheOthersAre) {
    test::TempDir program;
    test::PlaceStubUpdater(program.path());
    program.write("MASTER/sim40820.sim", "firmware");
    // The command is run from a copy inside the program folder instead of through the in-process
    // RunCommand.
    std::filesystem::copy_file(RUZOVUREDU_CLI, program.file("ruzovuredu-cli"));
    const std::string plan = program.write("plan.csv", Header + Row("Silent", "127.0.0.3", "192.168.0.10") +
                                                           Row("Answers", "127.0.0.2", "192.168.0.11"));
    // Echo replies are switched off by sysctl inside the namespace; the command's error stream is
    // merged into its output, and its exit status is printed as the last line.
    const std::string out = Inside({"net.ipv4.icmp_echo_ignore_all=1"},
                                   ECHO_RESPONDER " correct " + program.file("ruzovuredu-cli") + " batch " +
                                       plan + " --quiet 2>&1; echo exit=\\$?");
    // The stub updater says what it would send before the table.
    EXPECT_TRUE(out.ends_with("line  name     address    outcome\n"
                              "2     Silent   127.0.0.3  no answer at 127.0.0.3\n"
                              "3     Answers  127.0.0.2  the updater: exit 0\n"
                              "ruzovuredu-cli batch: 1 row of 2 not updated\n"
                              "replies=4\nexit=1\n"))
        << out;
    EXPECT_EQ(test::StubUpdaterJobs(program.path()), "127.0.0.2\n");
    // The silent row's configuration is still written, but no update history is made for it,
    // because no updater ran for it.
    EXPECT_TRUE(std::filesystem::exists(program.file("PROJECTS/Silent/ParGen.xml")));
    EXPECT_FALSE(std::filesystem::exists(UpdateHistoryPath(program.file("PROJECTS/Silent"))));
}

} // namespace
} // namespace ruz::cli
