/*
 * Checks the top-level entry RunProgram, which takes the words after the program name and picks a
 * command. Help and --version print on stdout and exit 0, while wrong or missing words exit 2 with
 * the problem on the first stderr line and the usage further down. Two parameterised suites drive
 * these cases from the HelpCase and UsageCase tables, each with a PrintTo so test listings show
 * the words, and Program() captures the exit code and both streams of one run. A last test runs
 * the job command once per --option name and once per number and compares the written files.
 */
#include "cli/Program.h"
#include "cli/UpdateCommands.h"
#include "options/VersionCheck.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

namespace ruz::cli {
namespace {

struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
};

Outcome Program(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = RunProgram(args, out, err);
    return {code, out.str(), err.str()};
}

// When the text has no newline, find gives npos and substr keeps the whole text.
std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

// Help output must start with one of these lines, and a usage error must contain the matching line
// as a whole line of stderr.
const std::string ProgramUsage = "usage: ruzovuredu-cli COMMAND ARGS...";
const std::string CompileUsage = "usage: ruzovuredu-cli compile CONFIG_DIR [--out FILE]";
const std::string InspectUsage = "usage: ruzovuredu-cli inspect FILE [--json]";
const std::string JobUsage =
    "usage: ruzovuredu-cli job CONFIG_DIR --ip TEXT --option 0|1|2 [--read-back] [--out FILE]";
const std::string UpdateUsage =
    "usage: ruzovuredu-cli update CONFIG_DIR --ip TEXT --option 0|1|2 [--read-back] [--allow-defaults]";

struct HelpCase {
    std::vector<std::string> args;
    std::string usage;
};

// Names the case in test listings by its words instead of dumping its bytes.
void PrintTo(const HelpCase& c, std::ostream* out) {
    *out << ::testing::PrintToString(c.args);
}

class ProgramHelp : public ::testing::TestWithParam<HelpCase> {};

TEST_P(ProgramHelp, printsTheUsageOnStdoutAndExitsZero) {
    const Outcome run = Program(GetParam().args);
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.err, "");
    // The usage must be the very first line and must end in a newline, not merely appear somewhere
    // in the text.
    EXPECT_TRUE(run.out.starts_with(GetParam().usage + "\n")) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    ProgramAndEveryCommand, ProgramHelp,
    ::testing::Values(HelpCase{{"--help"}, ProgramUsage}, HelpCase{{"-h"}, ProgramUsage},
                      HelpCase{{"lang-check", "--help"}, "usage: ruzovuredu-cli lang-check FILE [--json]"},
                      HelpCase{{"compile", "-h"}, CompileUsage},
                      HelpCase{{"inspect", "--help"}, InspectUsage},
                      HelpCase{{"settings", "--help"}, "usage: ruzovuredu-cli settings CONFIG_DIR [--json]"},
                      HelpCase{{"job", "--help"}, JobUsage},
                      HelpCase{{"report", "--help"}, "usage: ruzovuredu-cli report CONFIG_DIR [--html FILE]"},
                      // Help comes first, even when the words before it are not yet complete.
                      HelpCase{{"update", "PROJ", "--help"}, UpdateUsage}));

TEST(ProgramHelpText, namesEveryCommandAndTheVersionOption) {
    const Outcome run = Program({"--help"});
    // Each entry is searched for as a newline, two blanks, the word and a blank. The help text
    // must therefore list every command and --version on its own indented line with more text
    // after the word.
    for (const char* word :
         {"lang-check", "compile", "inspect", "settings", "job", "update", "report", "--version"})
        EXPECT_NE(run.out.find(std::string("\n  ") + word + " "), std::string::npos) << word << "\n"
                                                                                     << run.out;
}

TEST(ProgramVersion, isTheVersionTheAboutBoxShows) {
    const Outcome run = Program({"--version"});
    EXPECT_EQ(run.code, 0);
    // The whole output must be one line: the program name, a blank, then OwnVersion.
    EXPECT_EQ(run.out, std::string("ruzovuredu-cli ") + OwnVersion + "\n");
    EXPECT_EQ(run.err, "");
}

struct UsageCase {
    std::vector<std::string> args;
    std::string problem; // the start of the first line on stderr
    std::string usage;
};

void PrintTo(const UsageCase& c, std::ostream* out) {
    *out << ::testing::PrintToString(c.args);
}

class ProgramUsageError : public ::testing::TestWithParam<UsageCase> {};

TEST_P(ProgramUsageError, exitsTwoWithTheProblemAndTheUsageOnStderr) {
    const Outcome run = Program(GetParam().args);
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(FirstLine(run.err).starts_with(GetParam().problem)) << run.err;
    // Preceded by a newline, so the usage cannot be the first line, which is left for the problem.
    EXPECT_NE(run.err.find("\n" + GetParam().usage + "\n"), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    WrongWords, ProgramUsageError,
    ::testing::Values(
        UsageCase{{}, "ruzovuredu-cli: missing COMMAND", ProgramUsage},
        UsageCase{{"frobnicate", "x"}, "ruzovuredu-cli: unknown command \"frobnicate\"", ProgramUsage},
        UsageCase{{"--verbose"}, "ruzovuredu-cli: unknown command \"--verbose\"", ProgramUsage},
        UsageCase{{"compile"}, "ruzovuredu-cli compile: CONFIG_DIR", CompileUsage},
        UsageCase{{"compile", ""}, "ruzovuredu-cli compile: CONFIG_DIR", CompileUsage},
        UsageCase{{"compile", "PROJ", "--version"},
                  "ruzovuredu-cli compile: not expected: \"--version\"",
                  CompileUsage},
        UsageCase{{"inspect", "a.bin", "--out", "b.bin"},
                  "ruzovuredu-cli inspect: not expected: \"--out\" \"b.bin\"",
                  InspectUsage},
        UsageCase{{"inspect", "a.bin", "--json=false"}, "ruzovuredu-cli inspect: ", InspectUsage},
        UsageCase{
            {"job", "PROJ", "--ip", "1.2.3.4", "--option", "01"}, "ruzovuredu-cli job: --option", JobUsage},
        UsageCase{{"job", "PROJ", "--ip", "1.2.3.4", "--option", "Firmware"},
                  "ruzovuredu-cli job: --option",
                  JobUsage},
        UsageCase{{"job", "PROJ", "--option", "0", "--ip"}, "ruzovuredu-cli job: --ip", JobUsage},
        UsageCase{{"update", "PROJ", "--ip", "1.2.3.4"}, "ruzovuredu-cli update: --option", UpdateUsage}));

// Each option name must write the very same file as its number. Putting every file's text into a
// set and finding three members shows that the three options give different jobs.
TEST(UpdateOptionNames, writeTheSameJobAsTheNumbersOfTheDialogsList) {
    test::TempDir program;
    test::TempDir work;
    const std::string config = work.file("PROJ");
    std::filesystem::create_directory(config);
    std::set<std::string> jobs;
    for (const auto& [name, number] : std::vector<std::pair<std::string, std::string>>{
             {"firmware+configuration", "0"}, {"firmware", "1"}, {"configuration", "2"}}) {
        // The streams are made anew for each option but shared by its two runs, so err may also
        // hold text from the named run when the numbered one fails; only the first ASSERT prints
        // err.
        std::ostringstream out, err;
        const std::string byName = work.file(name + ".xml");
        const std::string byNumber = work.file(number + ".xml");
        ASSERT_EQ(RunJobIn(program.path(), {config, "--ip", "1.2.3.4", "--option", name, "--out", byName},
                           out, err),
                  0)
            << err.str();
        ASSERT_EQ(RunJobIn(program.path(), {config, "--ip", "1.2.3.4", "--option", number, "--out", byNumber},
                           out, err),
                  0);
        EXPECT_EQ(test::TempDir::read(byName), test::TempDir::read(byNumber)) << name;
        jobs.insert(test::TempDir::read(byName));
    }
    EXPECT_EQ(jobs.size(), 3u);
}

} // namespace
} // namespace ruz::cli
