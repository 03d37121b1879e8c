#include "cli/UpdateCommands.h"

#include "platform/Process.h"

#include "UpdateTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace ruz::cli {
namespace {

struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
};

struct UpdateCommands : ::testing::Test {
    test::TempDir program;
    test::TempDir work;
    std::string config = work.file("Line 3");

    void SetUp() override { std::filesystem::create_directory(config); }

    Outcome job(const std::vector<std::string>& args) {
        std::ostringstream out, err;
        const int code = RunJobIn(program.path(), args, out, err);
        return {code, out.str(), err.str()};
    }
    Outcome update(EchoClient& echo, TickClock& clock, const std::vector<std::string>& args) {
        std::ostringstream out, err;
        PosixProcessLauncher launcher;
        const int code = RunUpdateWith({program.path(), echo, launcher, clock}, args, out, err);
        return {code, out.str(), err.str()};
    }
    bool exists(const std::string& path) const { return std::filesystem::exists(path); }
};

TEST_F(UpdateCommands, jobNamesTheProgramFolderFirmwareAndTheConfigurationImageByFullPath) {
    const Outcome run = job({config + "/", "--ip", " 10.0.0.7", "--option", "0", "--read-back"});
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string text = test::TempDir::read(program.file("Ethernet_Update.xml"));
    EXPECT_NE(text.find("<IP_Address_Dev> 10.0.0.7</IP_Address_Dev>"), std::string::npos) << text;
    EXPECT_NE(text.find("<Ope_FileName>" + program.file("MASTER/sim40820.sim") + "</Ope_FileName>"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("<Ope_FileName>" + config + "/bin/bank.bin</Ope_FileName>"), std::string::npos)
        << text;
    EXPECT_NE(text.find("<Ope_Read_Back>1</Ope_Read_Back>"), std::string::npos);
    EXPECT_EQ(run.out, "wrote " + program.file("Ethernet_Update.xml") + "\n");

    const std::string other = work.file("job.xml");
    ASSERT_EQ(job({config, "--option", "1", "--ip", "1.2.3.4", "--out", other}).code, 0);
    EXPECT_EQ(test::TempDir::read(other).find("bank.bin"), std::string::npos);
}

TEST_F(UpdateCommands, wrongArgumentsAreUsageErrorsAndAMissingFolderAFailure) {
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
    EXPECT_EQ(update(echo, clock, {config, "--ip", "1.2.3.4", "--option", "0", "--out", "x"}).code, 2);

    const Outcome missing = job({work.file("none"), "--ip", "1.2.3.4", "--option", "0"});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("is not a folder"), std::string::npos) << missing.err;
    EXPECT_FALSE(exists(program.file("Ethernet_Update.xml")));
}

TEST_F(UpdateCommands, updateCompilesChecksWritesTheJobAndWaitsForTheUpdater) {
    test::WriteStubUpdater(program);
    test::ScriptedEcho echo({test::Reply()});
    SystemClock clock;
    const Outcome run = update(echo, clock, {config, "--ip", "127.0.0.1", "--option", "2"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(echo.hosts, (std::vector<std::string>{"127.0.0.1", "127.0.0.1"}));
    EXPECT_EQ(std::filesystem::file_size(config + "/bin/bank.bin"), 2048u);
    const std::string seen = test::TempDir::read(program.file("job-seen.xml"));
    EXPECT_NE(seen.find("<Ope_FileName>" + config + "/bin/bank.bin</Ope_FileName>"), std::string::npos)
        << seen;
    EXPECT_NE(run.out.find("ended"), std::string::npos) << run.out;
}

TEST_F(UpdateCommands, updateFailuresGiveTheDialogsMessagesAndExitOne) {
    test::WriteStubUpdater(program);
    test::ScriptedEcho silent;
    test::ScriptedClock clock;
    const Outcome notFound = update(silent, clock, {config, "--ip", "10.9.8.7", "--option", "0"});
    EXPECT_EQ(notFound.code, 1);
    EXPECT_EQ(notFound.err, "ruzovuredu-cli update: Device Not Found!\n");

    IcmpEchoClient real; // letters never reach the network
    const Outcome letters = update(real, clock, {config, "--ip", "abc.1.2.3", "--option", "0"});
    EXPECT_EQ(letters.code, 1);
    EXPECT_EQ(letters.err, "ruzovuredu-cli update: Error!!! Check the Ip Address\n");
    EXPECT_FALSE(exists(program.file("Ethernet_Update.xml")));
    EXPECT_FALSE(exists(program.file("updater-arguments")));

    std::filesystem::remove(program.file("Ethernet_Update"));
    test::ScriptedEcho answering({test::Reply()});
    const Outcome noUpdater = update(answering, clock, {config, "--ip", "127.0.0.1", "--option", "0"});
    EXPECT_EQ(noUpdater.code, 1);
    EXPECT_EQ(noUpdater.err,
              "ruzovuredu-cli update: The update program could not be started - cannot start \"" +
                  program.file("Ethernet_Update") + "\": No such file or directory\n");
}

} // namespace
} // namespace ruz::cli
