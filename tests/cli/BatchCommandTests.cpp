#include "cli/BatchCommand.h"
#include "comm/CommSettings.h"
#include "platform/FileSystem.h"

#include "TempDir.h"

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

// Column names in the order each row gives its fields, separated by semicolons and ended by CRLF
// like every plan line.
const std::string Header =
    "name;address;ip;mask;gateway;rs232_baud;rs232_parity;rs422_baud;rs422_parity;choice;read_back\r\n";

struct BatchCheck : ::testing::Test {
    test::TempDir program;

    // Default settings mean a matching row reports only the fields it differs in. The ASSERTs end
    // the test here if the folder or the file cannot be made.
    void SetUp() override {
        PosixFileSystem fs;
        ASSERT_TRUE(fs.createDirectories(program.file("PROJECTS/Line 1")));
        ASSERT_TRUE(SaveCommSettings(fs, program.file("PROJECTS/Line 1/ParGen.xml"), CommSettings{}));
    }
    Outcome batch(const std::vector<std::string>& args) {
        std::ostringstream out, err;
        const int code = RunCommand(BatchCommandIn(program.path()), args, out, err);
        return {code, out.str(), err.str()};
    }
    // Walks the tree recursively and counts every file and directory, so any file the check wrote,
    // even deep inside PROJECTS, raises the count.
    std::size_t entries(const std::string& folder) const {
        return static_cast<std::size_t>(std::distance(std::filesystem::recursive_directory_iterator(folder),
                                                      std::filesystem::recursive_directory_iterator()));
    }
};

TEST_F(BatchCheck, aSoundPlanListsWhatItChangesAndWritesNothing) {
    const std::string saved = test::TempDir::read(program.file("PROJECTS/Line 1/ParGen.xml"));
    const std::string plan =
        program.write("plan.csv", Header + "Line 1;127.0.0.1;192.168.0.10;255.255.255.0;192.168.0.1;"
                                           "115200;NONE;115200;NONE;firmware;no\r\n"
                                           "Line 2;127.0.0.2;192.168.0.11;255.255.255.0;;9600;EVEN;"
                                           "115200;NONE;configuration;yes\r\n");
    // Counted after the plan is written, so the plan file itself is not mistaken for output of the
    // check.
    const std::size_t before = entries(program.path());
    const Outcome run = batch({plan, "--check"});
    EXPECT_EQ(run.out, "line 2, configuration \"Line 1\": changes\n"
                       "  gateway: off -> 192.168.0.1\n"
                       "the plan is sound: 2 rows, 1 existing configuration, 1 new one\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(entries(program.path()), before);
    EXPECT_EQ(test::TempDir::read(program.file("PROJECTS/Line 1/ParGen.xml")), saved);
}

TEST_F(BatchCheck, aDuplicatedAddressNamesBothLinesAndFails) {
    const std::string plan =
        program.write("plan.csv", Header + "Line 1;127.0.0.1;192.168.0.10;255.255.255.0;;"
                                           "115200;NONE;115200;NONE;firmware;no\r\n"
                                           "Line 2;127.0.0.2;192.168.0.10;255.255.255.0;;"
                                           "115200;NONE;115200;NONE;firmware;no\r\n");
    const Outcome run = batch({plan, "--check"});
    EXPECT_EQ(run.out,
              "line 3, column ip, \"192.168.0.10\": line 2 gives the same address: two devices would "
              "share 192.168.0.10\nline 2, configuration \"Line 1\": no change\n");
    EXPECT_EQ(run.err, "ruzovuredu-cli batch: the plan has 1 error\n");
    EXPECT_EQ(run.code, 1);
}

TEST_F(BatchCheck, aMissingPlanFailsAndWrongWordsAreUsageErrors) {
    // A plan that cannot be read exits 1 and names its path on stdout. No words, a missing plan,
    // an extra word, or --check given a value are usage errors that exit 2, with stderr ending in
    // the usage line.
    const Outcome missing = batch({program.file("none.csv"), "--check"});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.out.find(program.file("none.csv")), std::string::npos) << missing.out;
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {}, {"--check"}, {"plan.csv", "--check", "--json"}, {"plan.csv", "--check=no"}}) {
        const Outcome run = batch(args);
        EXPECT_EQ(run.code, 2) << ::testing::PrintToString(args);
        EXPECT_TRUE(run.err.ends_with("usage: ruzovuredu-cli batch PLAN.csv --check\n")) << run.err;
    }
}

} // namespace
} // namespace ruz::cli
