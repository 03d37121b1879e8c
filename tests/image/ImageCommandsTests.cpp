/*
 * Runs the command functions RunCompile, RunInspect and RunSettings directly, giving them argument
 * vectors and string streams instead of a process. The tests check the exit codes: 0 on success, 1
 * on failure with exactly one stderr line naming the file or folder, and 2 on misuse with a usage
 * text and no stdout. Compiled images are read back through RunInspect's JSON, so the compile and
 * inspect commands are checked against each other. The fixture creates an empty PROJ folder, and
 * each test writes the ParGen.xml it needs.
 */
#include "cli/ImageCommands.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>

namespace ruz::cli {
namespace {

using Command = std::function<int(const std::vector<std::string>&, std::ostream&, std::ostream&)>;

struct Outcome {
    // Stays -1 only if the command never returned a code.
    int code = -1;
    std::string out;
    std::string err;
};

// Collects the exit code and both streams' text after one call.
Outcome Call(const Command& command, const std::vector<std::string>& args) {
    std::ostringstream out, err;
    Outcome run;
    run.code = command(args, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// One line on stderr, naming what failed.
void ExpectOneLineNaming(const Outcome& run, const std::string& name) {
    EXPECT_EQ(run.code, 1);
    // Exactly one newline means the failure was reported as a single line.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find(name), std::string::npos) << run.err;
}

struct ImageCommands : ::testing::Test {
    test::TempDir dir;
    std::string config = dir.file("PROJ");
    void SetUp() override { std::filesystem::create_directory(config); }
};

// Compiles the defaults into PROJ/bin/bank.bin. The JSON must then list length and both sums
// before the fields, with Par_0000 as the first field and Image_Sum as the last.
TEST_F(ImageCommands, CompiledDefaultImageInspectsAsValid) {
    const Outcome compiled = Call(RunCompile, {config});
    ASSERT_EQ(compiled.code, 0) << compiled.err;

    const Outcome inspected = Call(RunInspect, {config + "/bin/bank.bin", "--json"});

    EXPECT_EQ(inspected.code, 0) << inspected.err;
    EXPECT_EQ(inspected.err, "");
    EXPECT_TRUE(inspected.out.starts_with("{\"valid\": true, \"length\": 2048, \"sum_computed\": 4436, "
                                          "\"sum_stored\": 4436, \"fields\": {\"Par_0000\": 250000, "))
        << inspected.out;
    EXPECT_NE(inspected.out.find(", \"Ethernet_IP\": [192,168,2,205], "), std::string::npos);
    EXPECT_NE(inspected.out.find(", \"Par_0372\": 4294967295, "), std::string::npos);
    EXPECT_TRUE(inspected.out.ends_with(", \"Par_2040\": 0, \"Image_Sum\": 4436}}\n")) << inspected.out;
}

// --out sends the image to another file, so no bin folder may appear in the configuration folder.
// A trailing slash on the folder argument is accepted.
TEST_F(ImageCommands, CompileWritesTheSettingsToTheChosenFile) {
    dir.write("PROJ/ParGen.xml", "<Par_Gen><Ethernet_En_GAT>1</Ethernet_En_GAT></Par_Gen>");
    const std::string target = dir.file("out.bin");

    ASSERT_EQ(Call(RunCompile, {"--out", target, config + "/"}).code, 0);

    EXPECT_FALSE(std::filesystem::exists(config + "/bin"));
    const Outcome inspected = Call(RunInspect, {target, "--json"});
    EXPECT_NE(inspected.out.find("\"sum_stored\": 3640"), std::string::npos) << inspected.out;
    EXPECT_NE(inspected.out.find("\"Ethernet_GAT\": [192,168,0,1]"), std::string::npos) << inspected.out;
}

// The unclosed element makes the compile fail, and the existing bank.bin keeps its contents.
TEST_F(ImageCommands, BrokenSettingsFailCompileWithoutTouchingTheOldImage) {
    dir.write("PROJ/ParGen.xml", "<Par_Gen><RS232_Baud>");
    const std::string bank = dir.write("PROJ/bin/bank.bin", "old");

    const Outcome run = Call(RunCompile, {config});

    ExpectOneLineNaming(run, config + "/ParGen.xml: line 1");
    EXPECT_EQ(test::TempDir::read(bank), "old");
}

TEST_F(ImageCommands, InvalidImagesAreReportedWithTheirSums) {
    ASSERT_EQ(Call(RunCompile, {config}).code, 0);
    std::string image = test::TempDir::read(config + "/bin/bank.bin");
    // Default byte 0 is 0x90, so 0x91 raises the computed sum by one: 4437 against the stored
    // 4436.
    image[0] = '\x91'; // one more than the sum says
    const std::string corrupted = dir.write("corrupted.bin", image);
    // A 100-byte file is too short to hold the fields, so the output stops at the sums and has no
    // "fields" key.
    const std::string shortened = dir.write("short.bin", image.substr(0, 100));

    const Outcome badSum = Call(RunInspect, {corrupted, "--json"});
    const Outcome badLength = Call(RunInspect, {shortened, "--json"});

    ExpectOneLineNaming(badSum, corrupted);
    EXPECT_TRUE(badSum.out.starts_with(
        "{\"valid\": false, \"length\": 2048, \"sum_computed\": 4437, \"sum_stored\": 4436, \"fields\": {"))
        << badSum.out;
    ExpectOneLineNaming(badLength, shortened);
    EXPECT_TRUE(badLength.out.starts_with("{\"valid\": false, \"length\": 100, \"sum_computed\": "))
        << badLength.out;
    EXPECT_EQ(badLength.out.find("fields"), std::string::npos) << badLength.out;
    ExpectOneLineNaming(Call(RunInspect, {dir.file("missing.bin")}), dir.file("missing.bin"));
}

// The settings are printed as loaded, without the image conversions. Baud code 9 stays 9, and IP
// text " 0\"1" is kept verbatim and JSON-escaped. Fields that are absent show their defaults.
TEST_F(ImageCommands, SettingsPrintWhatTheDialogWouldLoad) {
    dir.write("PROJ/ParGen.xml", "<Par_Gen><RS232_Baud>9</RS232_Baud><Ethernet_IP4> 0\"1</Ethernet_IP4>"
                                 "<Ethernet_En_GAT>1</Ethernet_En_GAT></Par_Gen>");

    const Outcome run = Call(RunSettings, {config, "--json"});

    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, "{\"RS232_Baud\": 9, \"RS232_Parity\": 0, \"RS422_Baud\": 7, \"RS422_Parity\": 0, "
                       "\"Ethernet_IP1\": \"192\", \"Ethernet_IP2\": \"168\", \"Ethernet_IP3\": \"0\", "
                       "\"Ethernet_IP4\": \" 0\\\"1\", \"Ethernet_SM1\": \"255\", \"Ethernet_SM2\": \"255\", "
                       "\"Ethernet_SM3\": \"255\", \"Ethernet_SM4\": \"0\", \"Ethernet_GAT1\": \"192\", "
                       "\"Ethernet_GAT2\": \"168\", \"Ethernet_GAT3\": \"0\", \"Ethernet_GAT4\": \"1\", "
                       "\"Ethernet_En_GAT\": true}\n");
    // The text form follows each code with its meaning in parentheses.
    const Outcome text = Call(RunSettings, {config});
    EXPECT_NE(text.out.find("RS232_Baud: 9 (no selection)\nRS232_Parity: 0 (NONE)\nRS422_Baud: 7 (115200)\n"),
              std::string::npos)
        << text.out;
}

// A missing folder fails both commands. An unclosed root fails settings, and the message names the
// settings file.
TEST_F(ImageCommands, UnusableFoldersAndSettingsFail) {
    const std::string missing = dir.file("NOPE");
    ExpectOneLineNaming(Call(RunCompile, {missing}), missing);
    ExpectOneLineNaming(Call(RunSettings, {missing}), missing);
    dir.write("PROJ/ParGen.xml", "<Par_Gen>");
    ExpectOneLineNaming(Call(RunSettings, {config}), config + "/ParGen.xml");
}

// The cases cover a missing operand, an extra operand, an option the command does not take, --out
// without a value, and --out given twice.
TEST(ImageCommandsUsage, MisusedCommandsExitWith2AndDoNothing) {
    const std::vector<std::pair<Command, std::vector<std::string>>> cases = {
        {RunCompile, {}},
        {RunCompile, {"a", "b"}},
        {RunCompile, {"a", "--json"}},
        {RunCompile, {"a", "--out"}},
        {RunCompile, {"a", "--out", "x", "--out", "y"}},
        {RunInspect, {}},
        {RunInspect, {"f", "--out", "x"}},
        {RunInspect, {"f", "--verbose"}},
        {RunSettings, {"--json"}},
        {RunSettings, {"a", "b"}},
    };
    for (const auto& [command, args] : cases) {
        const Outcome run = Call(command, args);
        // Also checks that nothing went to stdout, so a misused command did no work.
        EXPECT_EQ(run.code, 2) << testing::PrintToString(args);
        EXPECT_NE(run.err.find("usage: ruzovuredu-cli "), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

} // namespace
} // namespace ruz::cli
