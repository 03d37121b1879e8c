#include "update/UpdateAttempt.h"

#include "app/ProgramPaths.h"
#include "app/StartProgram.h"
#include "lang/LanguageTable.h"
#include "platform/FileSystem.h"
#include "platform/Process.h"
#include "platform/Xml.h"
#include "update/PingCheck.h"

#include "UpdateTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace ruz {
namespace {

using Status = UpdateOutcome::Status;
using test::Reply;
using test::Silent;

struct UpdateAttempt : ::testing::Test {
    test::TempDir dir;
    PosixFileSystem fs;
    test::ScriptedEcho echo{{Reply()}};
    test::ScriptedClock checkClock;
    PingCheck check{echo, checkClock};
    XmlDocument job;
    PosixProcessLauncher launcher;
    SystemClock updaterClock;
    ProgramStarter starter{launcher, updaterClock};
    UpdateTools tools{fs, check, job, starter};
    ProgramPaths paths{dir.path(), dir.file("MASTER"), {}, {}, dir.file("PROJECTS/Line 3"), {}};
    std::string ipaddress = "192.168.2.205";
    LanguageTable texts;

    void SetUp() override { LoadDefaultLanguage(texts); }
    UpdateOutcome run(const std::string& host) {
        return RunUpdateAttempt(tools, {host, 2, true}, paths, ipaddress);
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(dir.file(name)); }
};

TEST_F(UpdateAttempt, answeringDeviceGetsItsJobAndTheUpdaterStartedWithoutParameters) {
    test::WriteStubUpdater(dir);
    const UpdateOutcome outcome = run("127.0.0.1");
    EXPECT_EQ(outcome.status, Status::UpdaterEnded) << outcome.detail;
    EXPECT_TRUE(outcome.deviceAnswered());
    EXPECT_FALSE(UpdateMessage(outcome, texts));
    EXPECT_EQ(ipaddress, "127.0.0.1");
    EXPECT_EQ(test::TempDir::read(dir.file("updater-arguments")), "0\n");
    const std::string written = test::TempDir::read(dir.file("Ethernet_Update.xml"));
    EXPECT_EQ(test::TempDir::read(dir.file("job-seen.xml")), written);
    EXPECT_NE(written.find("<IP_Address_Dev>127.0.0.1</IP_Address_Dev>"), std::string::npos);
}

TEST_F(UpdateAttempt, failedCheckWritesNothingStartsNothingAndKeepsTheAddress) {
    test::WriteStubUpdater(dir);
    struct Case {
        const char* name;
        std::vector<test::Answer> script;
        EchoSent::Status refusal;
        Status status;
        UserMessage::Kind kind;
        int slot;
    };
    const Case cases[] = {
        {"silent", {Silent}, EchoSent::Status::Sent, Status::DeviceNotFound, UserMessage::Kind::Warning, 636},
        {"letters", {}, EchoSent::Status::BadAddress, Status::CheckAddress, UserMessage::Kind::Error, 637},
        {"forbidden",
         {},
         EchoSent::Status::NotPermitted,
         Status::EchoNotPermitted,
         UserMessage::Kind::Error,
         646},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        echo = test::ScriptedEcho(c.script.empty() ? std::vector<test::Answer>{Silent} : c.script);
        echo.refusal = c.refusal;
        const UpdateOutcome outcome = run("10.1.2.3");
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_FALSE(outcome.deviceAnswered());
        const std::optional<UserMessage> message = UpdateMessage(outcome, texts);
        ASSERT_TRUE(message);
        EXPECT_EQ(message->kind, c.kind);
        EXPECT_EQ(message->text, texts.text(c.slot));
        EXPECT_EQ(ipaddress, "192.168.2.205");
        EXPECT_FALSE(exists("Ethernet_Update.xml"));
        EXPECT_FALSE(exists("updater-arguments"));
    }
    EXPECT_NE(texts.text(646).find("net.ipv4.ping_group_range"), std::string::npos);
}

TEST_F(UpdateAttempt, updaterThatCannotStartIsReportedWithItsPathAndTheReason) {
    const UpdateOutcome missing = run("127.0.0.1");
    EXPECT_EQ(missing.status, Status::UpdaterNotStarted);
    EXPECT_TRUE(exists("Ethernet_Update.xml"));
    const std::optional<UserMessage> message = UpdateMessage(missing, texts);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->kind, UserMessage::Kind::Error);
    EXPECT_EQ(message->text, "The update program could not be started\n\ncannot start \"" +
                                 dir.file("Ethernet_Update") + "\": No such file or directory");

    dir.write("Ethernet_Update", "#!/bin/sh\n"); // not executable
    const UpdateOutcome notExecutable = run("127.0.0.1");
    EXPECT_EQ(notExecutable.status, Status::UpdaterNotStarted);
    EXPECT_NE(notExecutable.detail.find("Permission denied"), std::string::npos) << notExecutable.detail;
}

TEST_F(UpdateAttempt, jobThatCannotBeWrittenStopsBeforeTheUpdater) {
    test::WriteStubUpdater(dir);
    std::filesystem::create_directory(dir.file("Ethernet_Update.xml")); // a folder in the way
    const UpdateOutcome outcome = run("127.0.0.1");
    EXPECT_EQ(outcome.status, Status::JobNotWritten);
    EXPECT_EQ(ipaddress, "127.0.0.1"); // the device answered, so the address counts as used
    EXPECT_FALSE(exists("updater-arguments"));
    const std::optional<UserMessage> message = UpdateMessage(outcome, texts);
    ASSERT_TRUE(message);
    EXPECT_TRUE(message->text.starts_with("The update job file could not be written\n\n")) << message->text;
    EXPECT_NE(message->text.find("Ethernet_Update.xml"), std::string::npos) << message->text;
}

} // namespace
} // namespace ruz
