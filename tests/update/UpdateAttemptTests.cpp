/*
 * Runs whole update attempts through RunUpdateAttempt in a temporary program folder, with real
 * files, a real process launcher and stub updater programs. The echo check, its clock and the list
 * of network interfaces are scripted. Each attempt gets a host text, an option and the remembered
 * address: a successful one rewrites that address to the canonical form, and the refusals tested
 * leave it unchanged. The tests check the outcome's status and messages, what the stub received,
 * which files were written and the rows added to the configuration's update history. Failures
 * before the echo must leave everything untouched, and each outcome after the checks adds one
 * history row.
 */
#include "update/UpdateAttempt.h"

#include "app/ProgramPaths.h"
#include "app/StartProgram.h"
#include "lang/LanguageTable.h"
#include "platform/FileSystem.h"
#include "platform/Process.h"
#include "platform/Xml.h"
#include "update/PingCheck.h"
#include "update/UpdateHistory.h"
#include "update/UpdaterRun.h"

#include "ScriptedInterfaces.h"
#include "UpdateTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <regex>

namespace ruz {
namespace {

using Status = UpdateOutcome::Status;
using test::Reply;
using test::Silent;

// Members are built in declaration order and later ones use earlier ones: paths is made from dir,
// check from echo and checkClock, starter from launcher and updaterClock, and tools from most of
// the rest. Reordering them would hand out references to objects not yet built.
struct UpdateAttempt : ::testing::Test {
    test::TempDir dir;
    ProgramPaths paths = test::ReadyForUpdate(dir);
    PosixFileSystem fs;
    // Answers with one scripted reply unless a test replaces it; hosts lists the addresses the
    // check asked.
    test::ScriptedEcho echo{{Reply()}};
    test::ScriptedClock checkClock;
    PingCheck check{echo, checkClock};
    XmlDocument job;
    PosixProcessLauncher launcher;
    SystemClock updaterClock;
    ProgramStarter starter{launcher, updaterClock};
    test::ScriptedInterfaces interfaces{{{"eth0", {192, 168, 1, 10}, 24}}};
    LanguageTable table;
    std::vector<std::string> asked; // the image defaults questions
    // The answer the defaults question returns; false declines the attempt.
    bool confirm = false;
    UpdateTools tools{fs,
                      check,
                      job,
                      starter,
                      interfaces,
                      TableTexts(table),
                      [this](const ImageDefaultsNotice& notice) {
                          // Records the address each question shows, then answers with confirm.
                          asked.push_back(notice.address);
                          return confirm;
                      },
                      StartProgramLimitMs};
    // The remembered device address; each attempt is given this variable and may replace it with
    // the canonical address it used.
    std::string ipaddress = "192.168.2.205";

    // Loads the default language before each test, since messages are compared with the table's
    // texts.
    void SetUp() override { LoadDefaultLanguage(table); }
    // option defaults to 2; the first test passes 0 and then finds "firmware+configuration" in the
    // history.
    UpdateOutcome run(const std::string& host, int option = 2) {
        return RunUpdateAttempt(tools, {host, option, true}, paths, ipaddress);
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(dir.file(name)); }
    // The update history lives in the active configuration folder.
    std::string history() const { return UpdateHistoryPath(paths.Active_Conf_Dir); }
    // Reads the history back; a read failure fails the test and yields no rows.
    std::vector<UpdateHistoryRow> rows() const {
        Result<std::vector<UpdateHistoryRow>> read = ReadUpdateHistory(fs, history());
        EXPECT_TRUE(read.ok()) << read.error();
        return read.ok() ? read.value() : std::vector<UpdateHistoryRow>{};
    }
    std::vector<std::string> texts(const UpdateOutcome& outcome) const {
        std::vector<std::string> shown;
        for (const UserMessage& message : outcome.messages)
            shown.push_back(message.text);
        return shown;
    }
};

TEST_F(UpdateAttempt, answeringDeviceGetsTheCanonicalAddressInEveryPlaceAndTheAttemptIsRecorded) {
    test::WriteStubUpdater(dir);
    // Blanks and leading zeros in the host are dropped first, so the echo, the remembered address,
    // the job file and the history all see 127.0.0.1.
    const UpdateOutcome outcome = run(" 127.000.000.001 ", 0);
    EXPECT_EQ(outcome.status, Status::UpdaterEnded) << testing::PrintToString(texts(outcome));
    EXPECT_TRUE(outcome.updaterSucceeded());
    EXPECT_TRUE(outcome.messages.empty()) << testing::PrintToString(texts(outcome));
    EXPECT_EQ(echo.hosts, (std::vector<std::string>{"127.0.0.1", "127.0.0.1"}));
    EXPECT_EQ(ipaddress, "127.0.0.1");
    // The stub leaves these files behind: option 0 arrives as its only argument, and the job it
    // saw matches the job that was written.
    EXPECT_EQ(test::TempDir::read(dir.file("updater-arguments")), "0\n");
    const std::string written = test::TempDir::read(dir.file("Ethernet_Update.xml"));
    EXPECT_EQ(test::TempDir::read(dir.file("job-seen.xml")), written);
    EXPECT_NE(written.find("<IP_Address_Dev>127.0.0.1</IP_Address_Dev>"), std::string::npos);

    EXPECT_TRUE(outcome.recorded);
    const std::vector<UpdateHistoryRow> recorded = rows();
    ASSERT_EQ(recorded.size(), 1u);
    // Row fields: time with UTC offset, address, what was updated, "yes", the bank file's sum and
    // SHA-256, a further digest, the echo's words and how the updater ended.
    const std::vector<std::string>& f = recorded[0].fields;
    EXPECT_TRUE(std::regex_match(f[0], std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d)"))) << f[0];
    EXPECT_EQ(std::vector<std::string>(f.begin() + 1, f.begin() + 5),
              (std::vector<std::string>{
                  "127.0.0.1", "firmware+configuration", "yes",
                  std::to_string(CheckImageFile(fs, BankFilePath(paths.Active_Conf_Dir)).sum)}));
    EXPECT_EQ(f[5], CheckImageFile(fs, BankFilePath(paths.Active_Conf_Dir)).sha256);
    EXPECT_EQ(f[6], "c3bf47ea1f4a4a605470313cacb3a44f4a461f68c6faeab07e737610cb5ac835"); // of "firmware"
    EXPECT_EQ(std::vector<std::string>(f.begin() + 7, f.end()),
              (std::vector<std::string>{"answered", "exit 0"}));
}

// Whatever stops an attempt before the echo request sends nothing, writes nothing and keeps the
// remembered address; the dialog's and the command line's tables check each failing check.
TEST_F(UpdateAttempt, refusedBeforeTheEchoNothingIsSentWrittenOrRecorded) {
    struct Case {
        const char* name;
        std::string host;
        std::function<void()> spoil;
        Status status;
        std::string message; // its start
    };
    // "address" fails its own check, "updater" deletes the updater so the preflight fails, and
    // "defaults" deletes the configuration file so the defaults question is asked and, with
    // confirm false, declined without a message.
    const Case cases[] = {
        {"address", "127.0.0.256", [] {}, Status::CheckAddress,
         "Error!!! Check the Ip Address\n\n\"127.0.0.256\" is not an IPv4 address"},
        {"updater", "127.0.0.1", [&] { std::filesystem::remove(dir.file("Ethernet_Update")); },
         Status::PreflightFailed, "The update program of the device's maker is needed"},
        {"defaults", "127.0.0.1", [&] { std::filesystem::remove(paths.Conf_File); }, Status::DefaultsDeclined,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the stub back on every pass, since the "updater" case deletes it.
        test::PlaceStubUpdater(dir.path());
        c.spoil();
        const UpdateOutcome outcome = run(c.host);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_FALSE(outcome.deviceAnswered());
        EXPECT_EQ(outcome.messages.size(), c.message.empty() ? 0u : 1u);
        const std::string shown = outcome.messages.empty() ? "" : outcome.messages[0].text;
        EXPECT_TRUE(shown.starts_with(c.message)) << shown;
        EXPECT_TRUE(echo.hosts.empty());
        EXPECT_EQ(ipaddress, "192.168.2.205");
        EXPECT_FALSE(exists("Ethernet_Update.xml"));
        EXPECT_FALSE(exists("Ethernet_Update.jobs"));
        EXPECT_FALSE(std::filesystem::exists(history()));
    }
    // The question listed what would be sent; a Yes sends it.
    EXPECT_EQ(asked, (std::vector<std::string>{"192.168.2.205"}));
    // The configuration file is still gone from the "defaults" case, so this run asks again, and a
    // yes lets it run to the end.
    confirm = true;
    EXPECT_EQ(run("127.0.0.1").status, Status::UpdaterEnded);
}

// Each way the attempt can end after the checks is a line of the configuration's history.
TEST_F(UpdateAttempt, everyOutcomeAfterTheChecksIsRecordedWithItsWords) {
    struct Case {
        const char* name;
        std::string stub; // how the updater ends
        std::vector<test::Answer> echo;
        std::function<void()> before;
        Status status;
        std::string echoWords;
        std::string updaterWords; // its start
        std::string message;      // the start of the last message, if any
    };
    // Holds the lock taken by "another update" until "job in the way" releases it.
    std::optional<FileLock> otherUpdate;
    // Cases run in order and share the folder: each adds one row, and the last depends on the lock
    // taken by the one before it.
    const Case cases[] = {
        {"exit 0", "exit 0", {Reply()}, {}, Status::UpdaterEnded, "answered", "exit 0", ""},
        {"exit 3",
         "exit 3",
         {Reply()},
         {},
         Status::UpdaterEnded,
         "answered",
         "exit 3",
         "The update program ended with the error code 3."},
        {"killed",
         "signal 9",
         {Reply()},
         {},
         Status::UpdaterEnded,
         "answered",
         "signal 9",
         "The update program was stopped by signal 9 (Killed)."},
        {"silent device",
         "exit 0",
         {Silent},
         {},
         Status::DeviceNotFound,
         "no answer",
         "",
         "Device Not Found!\n\nIPv4 network interfaces of this computer:\n    eth0  192.168.1.10/24\n"
         "No network interface of this computer is on a subnet with 127.0.0.1."},
        {"another update",
         "exit 0",
         {Reply()},
         [&] { otherUpdate.emplace(TakeUpdateLock(dir.path())); },
         Status::UpdateBusy,
         "answered",
         "not started: another update holds " + dir.file("Ethernet_Update.lock"),
         "Another update is running"},
        {"job in the way",
         "exit 0",
         {Reply()},
         [&] {
             // Releases the other update's lock first, so this case fails at the job file and not
             // at the lock.
             otherUpdate.reset();
             std::filesystem::remove(dir.file("Ethernet_Update.xml"));
             // A folder at the job file's path makes writing the job fail.
             std::filesystem::create_directory(dir.file("Ethernet_Update.xml"));
         },
         Status::JobNotWritten,
         "answered",
         "not started: the job file could not be written: ",
         "The update job file could not be written\n\n"},
    };
    // Expected number of history rows, one more per case.
    std::size_t line = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::PlaceStubUpdater(dir.path(), c.stub);
        // Each case gets a fresh echo script; Silent makes the device not answer.
        echo = test::ScriptedEcho(c.echo);
        if (c.before)
            c.before();
        const UpdateOutcome outcome = run("127.0.0.1");
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_TRUE(outcome.recorded);
        EXPECT_EQ(outcome.messages.empty(), c.message.empty()) << testing::PrintToString(texts(outcome));
        const std::string last = outcome.messages.empty() ? "" : outcome.messages.back().text;
        EXPECT_TRUE(last.starts_with(c.message)) << last;
        const std::vector<UpdateHistoryRow> recorded = rows();
        ASSERT_EQ(recorded.size(), ++line);
        EXPECT_EQ(recorded.back().fields[7], c.echoWords);
        EXPECT_TRUE(recorded.back().fields[8].starts_with(c.updaterWords)) << recorded.back().fields[8];
        // An attempt that stops at the echo leaves the updater field empty.
        EXPECT_EQ(c.updaterWords.empty(), recorded.back().fields[8].empty());
    }
}

// The updater keeps the lock after the wait for it has ended: no second update can rewrite its job.
TEST_F(UpdateAttempt, updaterStillRunningAfterTheLimitIsAWarningAndKeepsTheLock) {
    // The stub runs for 1.5 s, while the attempt waits only 100 ms for it.
    test::PlaceStubUpdater(dir.path(), "sleep_ms 1500\nexit 0\n");
    tools.updaterLimitMs = 100;
    const UpdateOutcome outcome = run("127.0.0.1");
    EXPECT_EQ(outcome.status, Status::UpdaterStillRunning);
    EXPECT_FALSE(outcome.updaterSucceeded());
    ASSERT_EQ(outcome.messages.size(), 1u);
    EXPECT_EQ(outcome.messages[0].kind, UserMessage::Kind::Warning);
    // A wait of 100 ms is reported as 0 whole seconds.
    EXPECT_TRUE(outcome.messages[0].text.starts_with("The update program is still running after 0 seconds."))
        << outcome.messages[0].text;
    EXPECT_EQ(rows().at(0).fields[8], "still running");
    // The updater still holds the lock, so a new attempt to take it reports Busy.
    EXPECT_EQ(TakeUpdateLock(dir.path()).status(), FileLock::Status::Busy);

    const UpdateOutcome second = run("127.0.0.1");
    EXPECT_EQ(second.status, Status::UpdateBusy);
    // The stub's job list shows a single start: the second attempt stopped at the lock.
    EXPECT_EQ(test::StubUpdaterJobs(dir.path()), "127.0.0.1\n"); // started once
}

// The record is the attempt's companion, not its condition: a history that cannot take the line
// is reported after the updater ran, and a file that is not ours is left as it was.
TEST_F(UpdateAttempt, historyThatCannotBeAppendedToIsReportedAfterTheAttempt) {
    struct Case {
        const char* name;
        std::function<void()> spoil;
        std::string message; // its start
    };
    // "folder" puts a directory where the history file goes. "not ours" writes a CSV with a
    // foreign header at the history's path, which must stay as it was.
    const Case cases[] = {
        {"folder", [&] { std::filesystem::create_directory(history()); },
         "The update was not recorded in its history " + history() + ":\n"},
        {"not ours", [&] { dir.write("PROJECTS/Line 3/update-history.csv", "name,value\r\nx,1\r\n"); },
         "The update was not recorded: " + history() + " is not an update history of this program"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears whatever the previous case left at the history path.
        std::filesystem::remove_all(history());
        c.spoil();
        const UpdateOutcome outcome = run("127.0.0.1");
        EXPECT_EQ(outcome.status, Status::UpdaterEnded);
        EXPECT_TRUE(outcome.updaterSucceeded());
        EXPECT_FALSE(outcome.recorded);
        ASSERT_EQ(outcome.messages.size(), 1u);
        EXPECT_EQ(outcome.messages[0].kind, UserMessage::Kind::Warning);
        EXPECT_TRUE(outcome.messages[0].text.starts_with(c.message)) << outcome.messages[0].text;
    }
    EXPECT_EQ(test::TempDir::read(history()), "name,value\r\nx,1\r\n");
    // The updater ran in both cases, although neither attempt was recorded.
    EXPECT_EQ(test::StubUpdaterJobs(dir.path()), "127.0.0.1\n127.0.0.1\n");
}

TEST_F(UpdateAttempt, echoRefusalsGiveTheirMessages) {
    struct Case {
        const char* name;
        EchoSent::Status refusal;
        Status status;
        int slot;
    };
    // Each refusal maps to its own status and to the message at the given language-table slot.
    const Case cases[] = {
        {"not numeric", EchoSent::Status::BadAddress, Status::CheckAddress, 637},
        {"forbidden", EchoSent::Status::NotPermitted, Status::EchoNotPermitted, 646},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        echo.refusal = c.refusal;
        const UpdateOutcome outcome = run("10.1.2.3");
        EXPECT_EQ(outcome.status, c.status);
        ASSERT_EQ(outcome.messages.size(), 1u);
        EXPECT_EQ(outcome.messages[0].kind, UserMessage::Kind::Error);
        EXPECT_EQ(outcome.messages[0].text, table.text(c.slot));
        // A refused echo keeps the remembered address and writes no job.
        EXPECT_EQ(ipaddress, "192.168.2.205");
        EXPECT_FALSE(exists("Ethernet_Update.xml"));
    }
    // The refusal is still recorded, with the scripted reason in the echo field.
    EXPECT_EQ(rows().back().fields[7], "error: scripted refusal");
    EXPECT_NE(table.text(646).find("net.ipv4.ping_group_range"), std::string::npos);
}

TEST_F(UpdateAttempt, updaterThatCannotStartIsReportedWithItsPathAndTheReason) {
    // Executable for the check, but no program the system can start.
    dir.write("Ethernet_Update", "not a program");
    // owner_all makes the file executable, so the preflight passes, but its content is no program,
    // so starting it fails after the job was written.
    std::filesystem::permissions(dir.file("Ethernet_Update"), std::filesystem::perms::owner_all);
    const UpdateOutcome outcome = run("127.0.0.1");
    EXPECT_EQ(outcome.status, Status::UpdaterNotStarted);
    EXPECT_TRUE(outcome.deviceAnswered());
    EXPECT_TRUE(exists("Ethernet_Update.xml"));
    ASSERT_EQ(outcome.messages.size(), 1u);
    EXPECT_EQ(outcome.messages[0].kind, UserMessage::Kind::Error);
    EXPECT_TRUE(outcome.messages[0].text.starts_with(
        "The update program could not be started\n\ncannot start \"" + dir.file("Ethernet_Update") + "\": "))
        << outcome.messages[0].text;
    // The history's updater field carries the same start failure.
    EXPECT_TRUE(rows().at(0).fields[8].starts_with("not started: cannot start")) << rows().at(0).fields[8];
}

} // namespace
} // namespace ruz
