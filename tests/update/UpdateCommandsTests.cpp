/*
 * Tests the job, update and report commands end to end against a temporary program folder that
 * ReadyForUpdate prepares, with scripted network interfaces and echo replies, a stub updater and
 * the real file system. The fixture runs each command with string streams and returns its exit
 * code and both outputs. The tests assert that job only writes the updater's job file, while
 * update checks the files, echoes the device, writes the job, starts the updater, waits up to a
 * limit and appends a line to the configuration's history, which report later reads. They expect
 * exit code 0 for success, 1 for a failure and 2 for a usage error.
 */
#include "cli/UpdateCommands.h"

#include "cli/ReportCommand.h"
#include "platform/Process.h"
#include "update/UpdateHistory.h"
#include "update/UpdaterRun.h"

#include "ScriptedInterfaces.h"
#include "UpdateTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace ruz::cli {
namespace {

// Exit code and captured text of one command run; the -1 default matches none of the codes the
// tests expect.
struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
};

// Members are initialised in declaration order, so program exists before ReadyForUpdate fills it
// and paths exists before config reads from it; reordering them would break the fixture.
struct UpdateCommands : ::testing::Test {
    test::TempDir program;
    test::TempDir work;
    ProgramPaths paths = test::ReadyForUpdate(program);
    std::string config = paths.Active_Conf_Dir;
    test::ScriptedInterfaces interfaces;
    // Passed to every update run; a test lowers it so that the wait ends while the stub updater is
    // still running.
    unsigned updaterLimitMs = StartProgramLimitMs;

    // Runs the job command on the program folder; no echo, launcher or clock is involved.
    Outcome job(const std::vector<std::string>& args) {
        std::ostringstream out, err;
        const int code = RunJobIn(program.path(), args, out, err);
        return {code, out.str(), err.str()};
    }
    // A fresh launcher for each run, while the scripted interfaces and the limit come from the
    // fixture, so a test can change them between runs.
    Outcome update(EchoClient& echo, TickClock& clock, const std::vector<std::string>& args) {
        std::ostringstream out, err;
        PosixProcessLauncher launcher;
        const int code = RunUpdateWith({program.path(), echo, launcher, clock, interfaces, updaterLimitMs},
                                       args, out, err);
        return {code, out.str(), err.str()};
    }
    // An update of the configuration on 127.0.0.1 that answers; the updater's wait in real time.
    Outcome update(const std::vector<std::string>& more = {}) {
        test::ScriptedEcho echo({test::Reply()});
        SystemClock clock;
        // Extra arguments go after the option, so a flag such as --allow-defaults can be added to
        // the standard configuration-only update.
        std::vector<std::string> args = {config, "--ip", "127.0.0.1", "--option", "2"};
        args.insert(args.end(), more.begin(), more.end());
        return update(echo, clock, args);
    }
    bool exists(const std::string& path) const { return std::filesystem::exists(path); }
    // The history lives beside the configuration, so it follows config when a test points config
    // elsewhere.
    std::string history() const { return UpdateHistoryPath(config); }
    // Nothing was sent, written for the updater or recorded.
    void expectNothingSent() const {
        // No job file, no updater run and no history file.
        EXPECT_FALSE(exists(program.file("Ethernet_Update.xml")));
        EXPECT_EQ(test::StubUpdaterJobs(program.path()), "");
        EXPECT_FALSE(exists(history()));
    }
};

TEST_F(UpdateCommands, jobNamesTheProgramFolderFirmwareAndTheConfigurationImageByFullPath) {
    // A trailing slash on the folder and a leading space in the address; the address must reach
    // the file exactly as typed.
    const Outcome run = job({config + "/", "--ip", " 10.0.0.7", "--option", "0", "--read-back"});
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string text = test::TempDir::read(program.file("Ethernet_Update.xml"));
    EXPECT_NE(text.find("<IP_Address_Dev> 10.0.0.7</IP_Address_Dev>"), std::string::npos) << text;
    EXPECT_NE(text.find("<Ope_FileName>" + program.file("MASTER/sim40820.sim") + "</Ope_FileName>"),
              std::string::npos)
        << text;
    // Despite the trailing slash on the folder argument, the image path carries a single slash.
    EXPECT_NE(text.find("<Ope_FileName>" + config + "/bin/bank.bin</Ope_FileName>"), std::string::npos)
        << text;
    EXPECT_NE(text.find("<Ope_Read_Back>1</Ope_Read_Back>"), std::string::npos);
    EXPECT_EQ(run.out, "wrote " + program.file("Ethernet_Update.xml") + "\n");

    // With --out the job goes to another file, and option 1 sends firmware alone, so no image is
    // named.
    const std::string other = work.file("job.xml");
    ASSERT_EQ(job({config, "--option", "1", "--ip", "1.2.3.4", "--out", other}).code, 0);
    EXPECT_EQ(test::TempDir::read(other).find("bank.bin"), std::string::npos);
}

TEST_F(UpdateCommands, wrongArgumentsAreUsageErrorsAndAMissingFolderAFailure) {
    // Missing --ip or --option, option 3, option "01" with a leading zero, a repeated --ip, an
    // unknown --json, two folders, no folder and --ip without a value are each refused as usage.
    const std::vector<std::vector<std::string>> usage = {
        {config, "--option", "0"},
        {config, "--ip", "1.2.3.4"},
        {config, "--ip", "1.2.3.4", "--option", "3"},
        {config, "--ip", "1.2.3.4", "--option", "01"},
        {config, "--ip", "1.2.3.4", "--ip", "1.2.3.5", "--option", "0"},
        {config, "--ip", "1.2.3.4", "--option", "0", "--json"},
        {config, config, "--ip", "1.2.3.4", "--option", "0"},
        {"--ip", "1.2.3.4", "--option", "0"},
        {config, "--ip"},
    };
    for (const auto& args : usage) {
        const Outcome run = job(args);
        EXPECT_EQ(run.code, 2) << run.err;
        EXPECT_NE(run.err.find("usage: ruzovuredu-cli job"), std::string::npos) << run.err;
    }
    test::ScriptedEcho echo;
    test::ScriptedClock clock;
    // update takes no --out, so the same arguments that job would accept give a usage error here.
    EXPECT_EQ(update(echo, clock, {config, "--ip", "1.2.3.4", "--option", "0", "--out", "x"}).code, 2);

    // A folder that does not exist is a failure (1), not a usage error, and no job file is written
    // for it.
    const Outcome missing = job({work.file("none"), "--ip", "1.2.3.4", "--option", "0"});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("is not a folder"), std::string::npos) << missing.err;
    EXPECT_FALSE(exists(program.file("Ethernet_Update.xml")));
}

TEST_F(UpdateCommands, updateChecksSendsTheCanonicalAddressWaitsForTheUpdaterAndRecordsIt) {
    test::ScriptedEcho echo({test::Reply()});
    SystemClock clock;
    // The address is typed with zero-padded parts and must be sent, written and recorded as
    // 127.0.0.1.
    const Outcome run = update(echo, clock, {config, "--ip", "127.000.000.001", "--option", "2"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(echo.hosts, (std::vector<std::string>{"127.0.0.1", "127.0.0.1"}));
    // The stub updater notes the address of each job it ran, one line per run.
    EXPECT_EQ(test::StubUpdaterJobs(program.path()), "127.0.0.1\n");
    // The order of steps: the image is written, the device is echoed, the job is written, the
    // updater ends and only then is the run recorded.
    EXPECT_EQ(run.out, "wrote " + config + "/bin/bank.bin\nthe device answered at 127.0.0.1\nwrote " +
                           program.file("Ethernet_Update.xml") + "\nthe updater " +
                           program.file("Ethernet_Update") + ": exit 0\nrecorded in " + history() + "\n");
    // Skips the header and its CRLF (the + 2) to get the first recorded line.
    const std::string line =
        test::TempDir::read(history()).substr(std::string(UpdateHistoryHeader).size() + 2);
    // Option 2 is recorded as "configuration" and read-back off as "no".
    EXPECT_NE(line.find(",127.0.0.1,configuration,no,"), std::string::npos) << line;
    // For option 2 the field just before the echo result is empty, then come the echo and updater
    // words, and the line ends in CRLF.
    EXPECT_TRUE(line.ends_with(",,answered,exit 0\r\n")) << line;
}

// One way to spoil the program folder before an update; a message that starts with "/" is a path
// inside the program folder and gets that folder prefixed.
struct PreflightCase {
    const char* name;
    int option;
    std::function<void(const test::TempDir&)> spoil;
    std::string message; // what the error says, after the program folder where it names a file there
};

// Lets gtest show a case by its name.
void PrintTo(const PreflightCase& c, std::ostream* out) {
    *out << c.name;
}

class UpdateRefusedBeforeAnythingIsSent : public UpdateCommands,
                                          public ::testing::WithParamInterface<PreflightCase> {};

// Each spoiled folder must stop the update before any echo, job file, updater run or history line.
TEST_P(UpdateRefusedBeforeAnythingIsSent, exitsOneNamingTheFileAndWhatIsWrong) {
    const PreflightCase& c = GetParam();
    c.spoil(program);
    test::ScriptedEcho echo({test::Reply()});
    SystemClock clock;
    const Outcome run =
        update(echo, clock, {config, "--ip", "127.0.0.1", "--option", std::to_string(c.option)});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.starts_with("ruzovuredu-cli update: ")) << run.err;
    // For example "/Ethernet_Update - The file does not exist." is looked for as program.path()
    // followed by that text.
    const std::string named = c.message.starts_with("/") ? program.path() + c.message : c.message;
    EXPECT_NE(run.err.find(named), std::string::npos) << run.err;
    EXPECT_TRUE(echo.hosts.empty());
    expectNothingSent();
}

// Each case gets a test named after its name field.
INSTANTIATE_TEST_SUITE_P(
    EachCheck, UpdateRefusedBeforeAnythingIsSent,
    ::testing::Values(
        PreflightCase{"updaterMissing", 2,
                      [](const test::TempDir& p) { std::filesystem::remove(p.file("Ethernet_Update")); },
                      "/Ethernet_Update - The file does not exist."},
        PreflightCase{"updaterNotExecutable", 2,
                      [](const test::TempDir& p) {
                          // Leaves only owner read permission, so the file still exists but has no
                          // execute bit.
                          std::filesystem::permissions(p.file("Ethernet_Update"),
                                                       std::filesystem::perms::owner_read);
                      },
                      "/Ethernet_Update - It is not executable."},
        PreflightCase{"firmwareMissing", 0,
                      [](const test::TempDir& p) { std::filesystem::remove(p.file("MASTER/sim40820.sim")); },
                      "/MASTER/sim40820.sim - The file does not exist."},
        PreflightCase{"firmwareEmpty", 1, [](const test::TempDir& p) { p.write("MASTER/sim40820.sim", ""); },
                      "/MASTER/sim40820.sim - The file is empty."},
        PreflightCase{
            "imageDefaultsNotAllowed", 0,
            [](const test::TempDir& p) { std::filesystem::remove(p.file("PROJECTS/Line 3/ParGen.xml")); },
            "no saved communication settings (ParGen.xml)"}),
    [](const ::testing::TestParamInfo<PreflightCase>& test) { return std::string(test.param.name); });

// With the saved settings removed, the defaults are listed in the refusal and sent only when
// --allow-defaults is given.
TEST_F(UpdateCommands, imageDefaultsAreSentOnlyWithAllowDefaults) {
    std::filesystem::remove(paths.Conf_File);
    const Outcome refused = update();
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.err.find("IP address 192.168.2.205, subnet mask 255.255.255.0, RS232 9600 bit/s"),
              std::string::npos)
        << refused.err;
    EXPECT_NE(refused.err.find("give --allow-defaults to send them"), std::string::npos) << refused.err;
    expectNothingSent();

    const Outcome allowed = update({"--allow-defaults"});
    EXPECT_EQ(allowed.code, 0) << allowed.err;
    // The allowed run started the updater once; the refused one started nothing.
    EXPECT_EQ(test::StubUpdaterJobs(program.path()), "127.0.0.1\n");
}

// Only an updater that ended with code 0 makes the update a success; every end is printed.
TEST_F(UpdateCommands, exitCodeFollowsTheUpdatersEnd) {
    // The stub updater's script, the wait limit, the expected exit code, the end as printed to
    // out, and the exact text expected on err.
    struct Case {
        std::string stub;
        unsigned limitMs;
        int code;
        std::string end;     // as printed
        std::string warning; // on err
    };
    // The last stub sleeps 1500 ms against a 100 ms limit, so the wait ends first; with that limit
    // the message reads 0 seconds.
    const Case cases[] = {
        {"exit 0", StartProgramLimitMs, 0, "exit 0", ""},
        {"exit 3", StartProgramLimitMs, 1, "exit 3",
         "ruzovuredu-cli update: The update program ended with the error code 3. The device may not have "
         "been "
         "updated.\n"},
        {"signal 9", StartProgramLimitMs, 1, "signal 9",
         "ruzovuredu-cli update: The update program was stopped by signal 9 (Killed). The device may not "
         "have "
         "been updated.\n"},
        {"sleep_ms 1500\nexit 0", 100, 1, "still running",
         "ruzovuredu-cli update: The update program is still running after 0 seconds. It goes on by itself; "
         "another update can start only when it has ended.\n"},
    };
    // Each case replaces the stub in the same program folder, then runs the standard update with
    // that case's limit.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        test::PlaceStubUpdater(program.path(), c.stub);
        updaterLimitMs = c.limitMs;
        const Outcome run = update();
        EXPECT_EQ(run.code, c.code);
        EXPECT_NE(run.out.find("the updater " + program.file("Ethernet_Update") + ": " + c.end + "\n"),
                  std::string::npos)
            << run.out;
        EXPECT_EQ(run.err, c.warning);
    }
    // The last updater still runs and holds the lock: a second update is refused.
    const Outcome busy = update();
    EXPECT_EQ(busy.code, 1);
    EXPECT_EQ(busy.err, "ruzovuredu-cli update: Another update is running (it holds " +
                            program.file("Ethernet_Update.lock") +
                            "). Start this update when that one has ended.\n");
    EXPECT_EQ(test::StubUpdaterJobs(program.path()), "127.0.0.1\n127.0.0.1\n127.0.0.1\n127.0.0.1\n");
}

// An echo with no replies gives "Device Not Found!" with the scripted interfaces and the one
// sharing a subnet with the address, and the history records "no answer" with an empty updater
// field.
TEST_F(UpdateCommands, updateFailuresGiveTheDialogsMessagesAndExitOne) {
    test::ScriptedEcho silent;
    test::ScriptedClock clock;
    const Outcome notFound = update(silent, clock, {config, "--ip", "127.0.0.9", "--option", "0"});
    EXPECT_EQ(notFound.code, 1);
    EXPECT_EQ(notFound.err,
              "ruzovuredu-cli update: Device Not Found! - IPv4 network interfaces of this "
              "computer:\n    lo  127.0.0.1/8\nThe interface lo (127.0.0.1/8) is on a subnet with "
              "127.0.0.9.\n");
    EXPECT_NE(test::TempDir::read(history()).find(",no answer,\r\n"), std::string::npos);

    IcmpEchoClient real; // an address that is not one never reaches the network
    // A malformed address is refused with the dialog's message and exit 1.
    const Outcome letters = update(real, clock, {config, "--ip", "abc.1.2.3", "--option", "0"});
    EXPECT_EQ(letters.code, 1);
    EXPECT_EQ(letters.err,
              "ruzovuredu-cli update: Error!!! Check the Ip Address - \"abc.1.2.3\" is not an IPv4 "
              "address: four numbers from 0 to 255 separated by dots are needed.\n");
    // Neither failure wrote a job or started the updater.
    EXPECT_FALSE(exists(program.file("Ethernet_Update.xml")));
    EXPECT_EQ(test::StubUpdaterJobs(program.path()), "");
}

// From the command line alone: two updates of a configuration whose name and settings hold markup
// characters, then its report as text and as a page in which every value is escaped.
TEST_F(UpdateCommands, reportShowsEveryRecordedUpdateAndEscapesTheNameAndValues) {
    const std::string name = "Line <3> & \"North\" 'B'";
    config = test::ReadyForUpdate(program, name).Active_Conf_Dir;
    ASSERT_EQ(update().code, 0);
    // The second update ends with code 3, so the history holds one success and one failure.
    test::PlaceStubUpdater(program.path(), "exit 3");
    ASSERT_EQ(update().code, 1);
    CommSettings settings;
    settings.Ethernet_IP1 = "<b>";
    PosixFileSystem fs;
    // Saved after both updates, so the report shows a settings value that is markup and not an
    // address.
    ASSERT_TRUE(SaveCommSettings(fs, JoinPath(config, "ParGen.xml"), settings).ok());

    // A page already stands at the target and must be replaced.
    const std::string page = work.write("report.html", "an older report");
    std::ostringstream out, err;
    ASSERT_EQ(RunReport({config + "/", "--html", page}, out, err), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    const std::string text = out.str();
    EXPECT_TRUE(text.starts_with("Commissioning report: " + name + "\n")) << text;
    // The invalid address is shown as it is, marked as not valid.
    EXPECT_NE(text.find("  IP address: <b>.168.0.10 (not a valid address)\n"), std::string::npos) << text;
    EXPECT_NE(text.find("echo: answered; updater: exit 0\n"), std::string::npos) << text;
    EXPECT_NE(text.find("echo: answered; updater: exit 3\n"), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with("\nwrote " + page + "\n")) << text;

    const std::string html = test::TempDir::read(page);
    // Each of the five markup characters appears only as its entity in the heading.
    EXPECT_NE(html.find("<h1>Commissioning report: Line &lt;3&gt; &amp; &quot;North&quot; &#39;B&#39;</h1>"),
              std::string::npos);
    EXPECT_NE(html.find("<td>&lt;b&gt;.168.0.10 (not a valid address)</td>"), std::string::npos);
    EXPECT_NE(html.find("<td>exit 3</td>"), std::string::npos);
    // No raw <b> anywhere on the page, not even from the settings value.
    EXPECT_EQ(html.find("<b>"), std::string::npos);
    // Replaced as a whole: nothing but the page is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(work.path()), {}), 1);
}

TEST_F(UpdateCommands, reportOfWhatIsNoConfigurationFailsAndWrongWordsAreUsageErrors) {
    // Arguments, the expected exit code and the start of err for one report call.
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string err; // its start
    };
    // A missing path, a file that is not a configuration and a page in a missing folder fail with
    // 1; no arguments, --html without a file and an unknown --json are usage errors (2) that also
    // print the usage line.
    const Case cases[] = {
        {{work.file("none")},
         1,
         "ruzovuredu-cli report: \"" + work.file("none") + "\" is not a configuration"},
        {{program.file("MASTER/sim40820.sim")}, 1, "ruzovuredu-cli report: "},
        {{config, "--html", work.file("no/such/folder/r.html")}, 1, "ruzovuredu-cli report: "},
        {{}, 2, "ruzovuredu-cli report: "},
        {{config, "--html"}, 2, "ruzovuredu-cli report: "},
        {{config, "--json"}, 2, "ruzovuredu-cli report: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        std::ostringstream out, err;
        EXPECT_EQ(RunReport(c.args, out, err), c.code);
        EXPECT_TRUE(err.str().starts_with(c.err)) << err.str();
        if (c.code == 2) {
            EXPECT_NE(err.str().find("usage: ruzovuredu-cli report CONFIG_DIR [--html FILE]"),
                      std::string::npos);
        }
    }
    // The failed page write created none of the folders on its path.
    EXPECT_FALSE(exists(work.file("no")));
}

} // namespace
} // namespace ruz::cli
