#include "update/JobCheck.h"

#include "app/ActiveConfiguration.h"
#include "app/ProgramPaths.h"
#include "image/BankFile.h"
#include "platform/FileSystem.h"
#include "platform/Xml.h"
#include "update/UpdateJob.h"

#include "StubUpdater.h"
#include "UpdateTestSupport.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

namespace ruz {
namespace {

// True when any line holds text as a substring; an empty list gives false.
bool Mentions(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

// Joins the lines, each ended by a newline, so a failed expectation prints them all.
std::string Lines(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines)
        all += line + '\n';
    return all;
}

// A program folder with the firmware file and a configuration whose bank.bin is freshly compiled.
struct StandInUpdater : ::testing::Test {
    test::TempDir dir;
    PosixFileSystem fs;
    ProgramPaths paths{dir.path(), dir.file("MASTER"), {}, {}, {}, {}};
    // The tests expect Compile_XML_Parameter to write the job at this path, and they read and edit
    // it here.
    std::string job = dir.file("Ethernet_Update.xml");

    // The project folder is created before it is made active, and bank.bin is compiled into
    // paths.Active_Conf_Dir only after SetActiveFolder has run.
    void SetUp() override {
        dir.write("MASTER/sim40820.sim", "firmware");
        std::filesystem::create_directories(dir.file("PROJECTS/P"));
        SetActiveFolder(paths, dir.file("PROJECTS/P"));
        ASSERT_TRUE(BankImage().compileBankFile(fs, paths.Active_Conf_Dir).ok());
    }
    // The XmlDocument is only scratch for the write; the result comes from reading the file at job
    // back.
    JobCheck checkJob(const UpdateRequest& request) {
        XmlDocument doc;
        EXPECT_TRUE(Compile_XML_Parameter(fs, doc, request, paths).ok());
        return CheckUpdateJob(fs, job);
    }
};

TEST_F(StandInUpdater, soundJobTellsWhatGoesToWhichAddressAndPort) {
    // Option 0 plans both operations, firmware at 0x8000 and then the configuration image at
    // 0x68000, both to boot port 2008.
    const JobCheck check = checkJob({"127.0.0.1", 0, true});
    EXPECT_TRUE(check.ok()) << Lines(check.problems);
    EXPECT_TRUE(Mentions(check.plan, "device 127.0.0.1: application port 10000, boot port 2008"))
        << Lines(check.plan);
    EXPECT_TRUE(Mentions(check.plan, "operation 1: send the firmware \"" + dir.file("MASTER/sim40820.sim") +
                                         "\" to 127.0.0.1 port 2008 at 0x8000"))
        << Lines(check.plan);
    EXPECT_TRUE(Mentions(check.plan, "operation 2: send the configuration image \"" +
                                         dir.file("PROJECTS/P/bin/bank.bin") +
                                         "\" to 127.0.0.1 port 2008 at 0x68000"))
        << Lines(check.plan);
}

TEST_F(StandInUpdater, unsoundJobsAreNamedByTheirProblem) {
    struct Case {
        const char* name;
        UpdateRequest request;
        std::function<void()> spoil;
        std::string problem;
    };
    const Case cases[] = {
        {"address with a blank", {" 127.0.0.1", 2, false}, [] {}, "IP_Address_Dev \" 127.0.0.1\" is not"},
        {"no operation", {"127.0.0.1", 7, false}, [] {}, "names no operation"},
        {"firmware missing",
         {"127.0.0.1", 1, false},
         [&] { std::filesystem::remove(dir.file("MASTER/sim40820.sim")); },
         "sim40820.sim"},
        {"image spoilt",
         {"127.0.0.1", 2, false},
         [&] { dir.write("PROJECTS/P/bin/bank.bin", "short"); },
         "not a valid configuration image"},
        {"not XML",
         {"127.0.0.1", 2, false},
         [&] { dir.write("Ethernet_Update.xml", "<Ethernet_Update>"); },
         "is not well-formed XML"},
        {"element missing",
         {"127.0.0.1", 2, false},
         [&] {
             std::string text = test::TempDir::read(job);
             // Removes the element together with its value, matched by the exact text
             // <Boot_Port>2008</Boot_Port> that the written job holds.
             text.replace(text.find("<Boot_Port>"), std::string("<Boot_Port>2008</Boot_Port>").size(), "");
             dir.write("Ethernet_Update.xml", text);
         },
         "has no Boot_Port"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs again for each case, restoring the firmware and recompiling the bank.bin that
        // an earlier case removed or spoilt.
        SetUp();
        XmlDocument doc;
        ASSERT_TRUE(Compile_XML_Parameter(fs, doc, c.request, paths).ok());
        // Spoiling comes after the job is written, so the cases that rewrite Ethernet_Update.xml
        // replace the job itself.
        c.spoil();
        const JobCheck check = CheckUpdateJob(fs, job);
        EXPECT_FALSE(check.ok());
        EXPECT_TRUE(Mentions(check.problems, c.problem)) << Lines(check.problems);
    }
}

struct ProgramRun {
    int code = -1;
    std::string out;
};

// Runs the command through the shell and gathers its standard output; code is the exit status, or
// -1 when popen fails or the program does not exit normally.
ProgramRun RunProgram(const std::string& command) {
    ProgramRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    char buffer[512];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe))
        run.out += buffer;
    const int status = pipe ? ::pclose(pipe) : -1;
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST_F(StandInUpdater, programReadsTheJobBesideItAndExitsByItsSoundness) {
    const std::string program = test::PlaceStubUpdater(dir.path());
    XmlDocument doc;
    ASSERT_TRUE(Compile_XML_Parameter(fs, doc, {"127.0.0.1", 2, false}, paths).ok());
    // Started from another folder, as the configurator does not name a working folder.
    const ProgramRun sound = RunProgram("cd / && '" + program + "' 2>&1");
    EXPECT_EQ(sound.code, 0) << sound.out;
    EXPECT_NE(sound.out.find("to 127.0.0.1 port 2008 at 0x68000"), std::string::npos) << sound.out;
    EXPECT_NE(sound.out.find("Nothing was sent"), std::string::npos) << sound.out;

    std::filesystem::remove(dir.file("PROJECTS/P/bin/bank.bin"));
    const ProgramRun unsound = RunProgram("cd / && '" + program + "' 2>&1");
    EXPECT_EQ(unsound.code, 1) << unsound.out;
    EXPECT_NE(unsound.out.find("bank.bin"), std::string::npos) << unsound.out;
    // Both runs read the job, so the stub records the address once per run, including the unsound
    // run.
    EXPECT_EQ(test::StubUpdaterJobs(dir.path()), "127.0.0.1\n127.0.0.1\n");
}

} // namespace
} // namespace ruz
