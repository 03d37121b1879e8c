/*
 * Checks that a failed replacement leaves the old file whole, for each of three files the program
 * saves and for a failure at the write and at the rename. SetUp writes every file once from
 * defaults, and each Replacement pairs a path with a save that yields other content. The test runs
 * each save through FailingFileSystem and checks the error text, the unchanged file and that no
 * temporary file is left. It then saves the same content through a healthy file system and
 * compares it with what reached the temporary file.
 */
#include "app/ActiveConfiguration.h"
#include "app/ProgramPaths.h"
#include "app/ProgramSettings.h"
#include "comm/CommSettings.h"
#include "image/BankFile.h"
#include "platform/FileSystem.h"

#include "FailingFileSystem.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

namespace ruz {
namespace {

using test::FailingFileSystem;
using Step = FailingFileSystem::Step;

// The write fails after this many bytes, so every new content must be longer, as ASSERT_LT checks.
constexpr std::size_t BytesBeforeFailure = 100;

ProgramPaths ConfigurationAt(const std::string& folder) {
    ProgramPaths paths;
    // The program folder is the parent of the project folder, here the temporary directory.
    paths.Exe_Dir = std::filesystem::path(folder).parent_path().string();
    SetActiveFolder(paths, folder);
    return paths;
}

// Names in the folder of a temporary file replaceFile makes for target: ".<name>.XXXXXX".
std::vector<std::string> TemporaryFilesFor(const std::string& target) {
    const std::filesystem::path path(target);
    const std::string prefix = "." + path.filename().string() + ".";
    std::vector<std::string> found;
    // Only the target's own folder is searched.
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path()))
        if (entry.path().filename().string().starts_with(prefix))
            found.push_back(entry.path().string());
    return found;
}

// Each file the program replaces, with the save that replaces it by new content.
struct Replacement {
    const char* name;
    std::string path;
    std::function<Result<void>(FileSystem&)> save;
};

struct FailedReplace : ::testing::TestWithParam<Step> {
    test::TempDir dir;
    PosixFileSystem fs;
    ProgramPaths paths = ConfigurationAt(dir.file("PROJ"));

    void SetUp() override {
        std::filesystem::create_directory(paths.Active_Conf_Dir);
        // All three originals exist before any save, so each old content read in the test is
        // non-empty.
        ASSERT_TRUE(SaveCommSettings(fs, paths.Conf_File, CommSettings{}).ok());
        ASSERT_TRUE(Save_Setting(fs, SettingsFilePath(paths), ProgramSettings{}).ok());
        ASSERT_TRUE(BankImage().compileBankFile(fs, paths.Active_Conf_Dir).ok());
    }

    std::vector<Replacement> replacements() const {
        CommSettings comm;
        comm.Ethernet_IP1 = "10";
        ProgramSettings settings;
        settings.projectname = "PROJ";
        settings.language = "Deutsch";
        return {
            {"ParGen.xml", paths.Conf_File,
             [this, comm](FileSystem& target) { return SaveCommSettings(target, paths.Conf_File, comm); }},
            {"Ruzovuredu.xml", SettingsFilePath(paths),
             [this, settings](FileSystem& target) {
                 return Save_Setting(target, SettingsFilePath(paths), settings);
             }},
            {"bank.bin", BankFilePath(paths.Active_Conf_Dir),
             [this](FileSystem& target) {
                 // Settings that give an image of other bytes than the one on the disk.
                 CommSettings changed;
                 // The image is compiled from the ParGen.xml on disk, so that file is changed
                 // through a real file system first and only compileBankFile goes through the
                 // failing one.
                 changed.RS232_Baud = 0;
                 changed.Ethernet_IP4 = "77";
                 PosixFileSystem disk;
                 const Result<void> saved = SaveCommSettings(disk, paths.Conf_File, changed);
                 // A failure to write the changed settings is returned as it is.
                 return saved ? BankImage().compileBankFile(target, paths.Active_Conf_Dir) : saved;
             }},
        };
    }
};

TEST_P(FailedReplace, oldFileStaysWholeAndTheErrorNamesItAndTheReason) {
    for (const Replacement& file : replacements()) {
        SCOPED_TRACE(file.name);
        const std::string old = test::TempDir::read(file.path);
        ASSERT_FALSE(old.empty());
        FailingFileSystem failing(GetParam(), BytesBeforeFailure);

        const Result<void> saved = file.save(failing);

        ASSERT_FALSE(saved.ok());
        // The expected reason is strerror of the errno the failing file system injected.
        EXPECT_EQ(saved.error(), "cannot write \"" + file.path + "\": " + std::strerror(failing.error()));
        EXPECT_EQ(test::TempDir::read(file.path), old);
        EXPECT_TRUE(TemporaryFilesFor(file.path).empty());

        // The failure struck inside the real sequence: a temporary file beside the target held the
        // start of the new content (all of it at the rename) and is gone again.
        EXPECT_EQ(std::filesystem::path(failing.temporaryPath()).parent_path(),
                  std::filesystem::path(file.path).parent_path());
        EXPECT_FALSE(std::filesystem::exists(failing.temporaryPath()));
        // A save that cannot fail yields the content the failed save was writing and lets the test
        // check that it differs from the old file.
        FailingFileSystem healthy(Step::None);
        ASSERT_TRUE(file.save(healthy).ok());
        const std::string renewed = test::TempDir::read(file.path);
        EXPECT_NE(renewed, old);
        // At Write the temporary file held exactly the first 100 bytes; at Rename it held all of
        // the new content.
        const std::size_t held = GetParam() == Step::Write ? BytesBeforeFailure : renewed.size();
        ASSERT_LT(BytesBeforeFailure, renewed.size());
        EXPECT_EQ(failing.temporaryContents(), renewed.substr(0, held));
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, FailedReplace, ::testing::Values(Step::Write, Step::Rename),
                         [](const auto& step) {
                             // Names each instance after the step that fails.
                             return step.param == Step::Write ? "DiskFull" : "RenameFails";
                         });

} // namespace
} // namespace ruz
