/*
 * Tests CheckBeforeUpdate on a temporary program folder that test::ReadyForUpdate fills with the
 * updater, the firmware and a configuration. Each parameter case spoils one thing and runs the
 * checks for an option; as the cases show, 0 means firmware and configuration, 1 firmware alone,
 * and 2 configuration alone. The test then compares the single failure reported: its check,
 * problem and path, plus the length or sums for the image. The folder tree must be the same before
 * and after, so the checks write nothing. Further tests cover the digests of a passing run, the
 * image defaults offered when the settings file is missing, and the message text.
 */
#include "update/Preflight.h"

#include "app/ActiveConfiguration.h"
#include "app/ProgramPaths.h"
#include "comm/CommSettings.h"
#include "image/BankFile.h"
#include "image/ImageReport.h"
#include "platform/FileSystem.h"

#include "TempDir.h"
#include "UpdateTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <vector>

namespace ruz {
namespace {

namespace fs = std::filesystem;
using Check = PreflightFailure::Check;
using Problem = PreflightFailure::Problem;

// A program folder ready for an update: the updater, the firmware, and a configuration with its
// settings and a freshly compiled bank.bin.
struct ReadyProgram {
    test::TempDir dir;
    PosixFileSystem files;
    ProgramPaths paths = test::ReadyForUpdate(dir, "P");
    std::string updater() const { return dir.file("Ethernet_Update"); }
    std::string firmware() const { return dir.file("MASTER/sim40820.sim"); }
    std::string image() const { return dir.file("PROJECTS/P/bin/bank.bin"); }
    // bank.bin as the ready folder holds it.
    std::vector<std::uint8_t> imageBytes() const {
        // The bytes are read back from disk, so a case that spoilt the image sees the spoilt
        // bytes.
        const std::string bytes = test::TempDir::read(image());
        return {bytes.begin(), bytes.end()};
    }
    std::set<std::string> tree() const {
        // Records each entry as its path with its size, or "dir", so adding, removing or resizing
        // anything changes the set.
        std::set<std::string> entries;
        for (const auto& entry : fs::recursive_directory_iterator(dir.path()))
            entries.insert(entry.path().string() + ":" +
                           (entry.is_regular_file() ? std::to_string(entry.file_size()) : "dir"));
        return entries;
    }
};

PreflightFailure Expected(Check check, Problem problem, std::string path) {
    // Only check, problem and path are set; every other field keeps its default, and the compared
    // result must match it.
    PreflightFailure failure;
    failure.check = check;
    failure.problem = problem;
    failure.path = std::move(path);
    return failure;
}

struct Case {
    const char* name;
    int option;
    std::function<void(ReadyProgram&)> spoil;
    std::function<PreflightFailure(const ReadyProgram&)> failure; // none: the checks pass
};

// Lets gtest print a case by its name.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// Names each instance after its case, so a failure reads as, for example, imageCutShort.
std::string CaseName(const ::testing::TestParamInfo<Case>& test) {
    return test.param.name;
}

class EachCheckFailingAlone : public ::testing::TestWithParam<Case> {};

TEST_P(EachCheckFailingAlone, namesTheCheckTheFileAndTheProblemAndWritesNothing) {
    const Case& c = GetParam();
    ReadyProgram program;
    c.spoil(program);
    // Taken after spoiling, so only what CheckBeforeUpdate itself writes would show up as a
    // difference.
    const std::set<std::string> before = program.tree();
    const PreflightResult result = CheckBeforeUpdate(program.files, program.paths, c.option);
    EXPECT_EQ(program.tree(), before);
    if (!c.failure) {
        EXPECT_TRUE(result.passed()) << PreflightMessage(*result.failure);
        return;
    }
    ASSERT_FALSE(result.passed());
    PreflightFailure expected = c.failure(program);
    // The reason text is copied from the result, so only the other fields are compared.
    expected.reason = result.failure->reason;
    EXPECT_EQ(*result.failure, expected);
    // A failed check offers no defaults.
    EXPECT_FALSE(result.defaults);
}

// Updater and Firmware bind the problem now and read the path from the program when the
// expectation is built.
const auto Updater = [](Problem problem) {
    return [problem](const ReadyProgram& p) { return Expected(Check::Updater, problem, p.updater()); };
};
const auto Firmware = [](Problem problem) {
    return [problem](const ReadyProgram& p) { return Expected(Check::Firmware, problem, p.firmware()); };
};

INSTANTIATE_TEST_SUITE_P(
    Preflight, EachCheckFailingAlone,
    ::testing::Values(
        Case{"updaterMissing", 0, [](ReadyProgram& p) { fs::remove(p.updater()); },
             Updater(Problem::Missing)},
        Case{"updaterAFolder", 2,
             [](ReadyProgram& p) {
                 fs::remove(p.updater());
                 fs::create_directory(p.updater());
             },
             Updater(Problem::NotRegularFile)},
        Case{"updaterNotExecutable", 2,
             [](ReadyProgram& p) {
                 // Read and write for the owner alone remove every execute bit.
                 fs::permissions(p.updater(), fs::perms::owner_read | fs::perms::owner_write);
             },
             Updater(Problem::NotExecutable)},
        Case{"updaterComesFirst", 0,
             [](ReadyProgram& p) {
                 // With all three files gone the updater is still the one named, so it is checked
                 // before the firmware and the image.
                 fs::remove(p.updater());
                 fs::remove(p.firmware());
                 fs::remove(p.image());
             },
             Updater(Problem::Missing)},
        Case{"firmwareMissing", 0, [](ReadyProgram& p) { fs::remove(p.firmware()); },
             Firmware(Problem::Missing)},
        Case{"firmwareEmpty", 1, [](ReadyProgram& p) { p.dir.write("MASTER/sim40820.sim", ""); },
             Firmware(Problem::Empty)},
        Case{"firmwareAFolder", 1,
             [](ReadyProgram& p) {
                 fs::remove(p.firmware());
                 fs::create_directory(p.firmware());
             },
             Firmware(Problem::NotRegularFile)},
        Case{"firmwareNotNeededForConfigurationAlone", 2, [](ReadyProgram& p) { fs::remove(p.firmware()); },
             nullptr},
        Case{"imageMissing", 1, [](ReadyProgram& p) { fs::remove(p.image()); },
             [](const ReadyProgram& p) { return Expected(Check::Image, Problem::Missing, p.image()); }},
        Case{"imageCutShort", 2, [](ReadyProgram& p) { fs::resize_file(p.image(), 100); },
             [](const ReadyProgram& p) {
                 // The length reported is the 100 bytes the file was cut to.
                 PreflightFailure failure = Expected(Check::Image, Problem::WrongLength, p.image());
                 failure.length = 100;
                 return failure;
             }},
        Case{"imageWithABadSum", 0,
             [](ReadyProgram& p) {
                 // Raising byte 100 by one leaves the stored sum S unchanged, and the test expects
                 // the computed sum to be exactly S + 1.
                 std::string bytes = test::TempDir::read(p.image());
                 bytes[100] = static_cast<char>(bytes[100] + 1);
                 p.dir.write("PROJECTS/P/bin/bank.bin", bytes);
             },
             [](const ReadyProgram& p) {
                 PreflightFailure failure = Expected(Check::Image, Problem::WrongSum, p.image());
                 failure.sumStored = InspectImage(p.imageBytes()).sumStored;
                 failure.sumComputed = failure.sumStored + 1;
                 return failure;
             }}),
    CaseName);

TEST(Preflight, passingChecksCarryTheDigestsForTheHistory) {
    // The firmware digest is compared with a fixed value, while the compiled image's digest is
    // checked only for its 64 characters. Option 2 sends no firmware, so it leaves the firmware
    // digest empty.
    ReadyProgram program;
    const PreflightResult both = CheckBeforeUpdate(program.files, program.paths, 0);
    ASSERT_TRUE(both.passed());
    EXPECT_EQ(both.firmwareSha256, "c3bf47ea1f4a4a605470313cacb3a44f4a461f68c6faeab07e737610cb5ac835");
    EXPECT_EQ(both.imageSha256.size(), 64u);
    EXPECT_EQ(both.imageSum, InspectImage(program.imageBytes()).sumStored);
    EXPECT_FALSE(both.defaults);
    EXPECT_EQ(CheckBeforeUpdate(program.files, program.paths, 2).firmwareSha256, "");
}

// Without ParGen.xml the device gets the image's own values, not what Set Communication shows.
TEST(Preflight, missingSettingsFile_asksBeforeTheImageDefaultsAreSent) {
    ReadyProgram program;
    // With Conf_File removed, options 0 and 2, which send the configuration, still pass but carry
    // defaults taken from the image. These are the address, mask and both baud rates listed, and
    // the question and refusal texts are built from them.
    fs::remove(program.paths.Conf_File);
    for (const int option : {0, 2}) {
        const PreflightResult result = CheckBeforeUpdate(program.files, program.paths, option);
        ASSERT_TRUE(result.passed());
        ASSERT_TRUE(result.defaults);
        EXPECT_EQ(result.defaults->settingsFile, program.paths.Conf_File);
        EXPECT_EQ(result.defaults->address, "192.168.2.205");
        EXPECT_EQ(result.defaults->mask, "255.255.255.0");
        EXPECT_EQ(result.defaults->rs232Baud, 9600u);
        EXPECT_EQ(result.defaults->rs422Baud, 9600u);
        EXPECT_NE(DefaultsQuestion(*result.defaults)
                      .find("IP address 192.168.2.205, subnet mask 255.255.255.0, RS232 9600 bit/s, "
                            "RS422 9600 bit/s"),
                  std::string::npos);
        EXPECT_NE(DefaultsRefusal(*result.defaults).find("--allow-defaults"), std::string::npos);
    }
    // Firmware alone sends no configuration, so there is nothing to ask.
    EXPECT_FALSE(CheckBeforeUpdate(program.files, program.paths, 1).defaults);
}

TEST(Preflight, messageNamesTheFileWhereItBelongsAndWhatIsWrong) {
    // The message gives the check's text with the path on a line of its own, then a blank line and
    // the problem; a sum problem names both sums.
    PreflightFailure failure = Expected(Check::Updater, Problem::NotExecutable, "/opt/r/Ethernet_Update");
    EXPECT_EQ(PreflightMessage(failure), "The update program of the device's maker is needed to update the "
                                         "device. Place it here and make it executable:\n"
                                         "/opt/r/Ethernet_Update\n\nIt is not executable.");
    failure = Expected(Check::Image, Problem::WrongSum, "/p/bin/bank.bin");
    failure.sumStored = 7;
    failure.sumComputed = 9;
    EXPECT_EQ(PreflightMessage(failure).substr(PreflightMessage(failure).find("\n\n")),
              "\n\nIts stored sum 7 differs from the sum of its bytes, 9.");
}

} // namespace
} // namespace ruz
