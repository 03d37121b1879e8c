#include "app/ProgramState.h"
#include "app/Startup.h"
#include "platform/FileSystem.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace ruz {
namespace {

class Startup : public ::testing::Test {
protected:
    StartupOutcome start() { return RunStartup(state, dir.path(), fs); }
    void storeSettings(const ProgramSettings& settings) {
        ASSERT_TRUE(Save_Setting(fs, dir.file("Ruzovuredu.xml"), settings).ok());
    }

    test::TempDir dir;
    PosixFileSystem fs;
    ProgramState state;
};

TEST_F(Startup, firstRunInEmptyFolder_createsFoldersAndTakesDefaults) {
    const StartupOutcome outcome = start();
    for (const char* folder : {"MASTER", "PROJECTS", "LANGUAGE"})
        EXPECT_TRUE(std::filesystem::is_directory(dir.file(folder))) << folder;
    EXPECT_EQ(state.paths.Master_Dir, dir.file("MASTER"));
    EXPECT_EQ(state.paths.Language_Dir, dir.file("LANGUAGE"));
    EXPECT_EQ(state.settings, ProgramSettings{});
    EXPECT_FALSE(outcome.configurationRestored);
    EXPECT_FALSE(outcome.versionCheckTimerOn);
    EXPECT_FALSE(outcome.languageError);
    EXPECT_EQ(state.paths.Active_Conf_Dir, "");
    EXPECT_EQ(state.paths.Conf_File, "/ParGen.xml");
    EXPECT_EQ(state.languageTable.size(), 800);
    EXPECT_EQ(state.identity.Title, "Norvanet - Configurator KT40820 - RS232 / RS422 ");
}

TEST_F(Startup, existingConfiguration_isRestored) {
    std::filesystem::create_directories(dir.file("PROJECTS/Line 3"));
    ProgramSettings stored;
    stored.projectname = "Line 3";
    storeSettings(stored);
    EXPECT_TRUE(start().configurationRestored);
    EXPECT_EQ(state.paths.Active_Conf_Dir, dir.file("PROJECTS/Line 3"));
    EXPECT_EQ(state.paths.Conf_File, dir.file("PROJECTS/Line 3/ParGen.xml"));
}

TEST_F(Startup, deletedConfiguration_isNotActiveButItsNameIsKept) {
    ProgramSettings stored;
    stored.projectname = "Gone";
    storeSettings(stored);
    EXPECT_FALSE(start().configurationRestored);
    EXPECT_EQ(state.paths.Active_Conf_Dir, "");
    EXPECT_EQ(state.settings.projectname, "Gone");
}

TEST_F(Startup, nameLeavingProjects_isNotRestoredEvenWhereItsFolderExists) {
    const std::string here = std::filesystem::path(dir.path()).filename().string();
    std::filesystem::create_directories(dir.file("elsewhere"));
    std::filesystem::create_directories(dir.file("PROJECTS/Line/bin"));
    std::filesystem::create_directories(dir.file("PROJECTS/a\\b"));
    // Each names a folder that exists: PROJECTS itself, the program folder, MASTER (made by the
    // start-up), a folder beside the program folder, one inside a configuration, and a folder whose
    // name holds the other platform's separator.
    for (const std::string& name : std::vector<std::string>{
             "", ".", "..", "../MASTER", "../../" + here + "/elsewhere", "Line/bin", "a\\b"}) {
        SCOPED_TRACE(name);
        ProgramSettings stored;
        stored.projectname = name;
        storeSettings(stored);
        EXPECT_FALSE(start().configurationRestored);
        EXPECT_EQ(state.paths.Active_Conf_Dir, "");
        EXPECT_EQ(state.paths.Conf_File, "/ParGen.xml");
        EXPECT_EQ(state.settings.projectname, name); // written back at exit as it was read
    }
}

TEST_F(Startup, versionCheckTimer_needsBothFlags) {
    for (const auto& [internet, update] : {std::pair{true, false}, {false, true}, {true, true}}) {
        ProgramSettings stored;
        stored.enable_internet = internet;
        stored.enable_update = update;
        storeSettings(stored);
        EXPECT_EQ(start().versionCheckTimerOn, internet && update);
    }
}

TEST_F(Startup, missingLanguageFile_fallsBackToEnglish) {
    ProgramSettings stored;
    stored.language = "Klingon";
    storeSettings(stored);
    dir.write("LANGUAGE/English.lng", "STR15 = Brand-new Configuration\n");
    start();
    EXPECT_EQ(state.settings.language, "English");
    EXPECT_EQ(state.languageTable.text(15), "Brand-new Configuration");
}

TEST_F(Startup, unreadableLanguageFile_isReportedAndBuiltInTextsUsed) {
    std::filesystem::create_directories(
        dir.file("LANGUAGE/English.lng")); // a folder cannot be read as a file
    const StartupOutcome outcome = start();
    ASSERT_TRUE(outcome.languageError);
    EXPECT_NE(outcome.languageError->find("English.lng"), std::string::npos) << *outcome.languageError;
    EXPECT_EQ(state.languageTable.text(15), "New Configuration");
}

} // namespace
} // namespace ruz
