/*
 * Tests RunStartup, which prepares the program folder, loads the saved settings and language
 * texts, and restores the last configuration into a ProgramState. The Startup fixture gives each
 * test a fresh temporary program folder, a real file system and an empty state; storeSettings
 * writes a settings file before start runs the start-up. The returned StartupOutcome reports
 * whether a configuration was restored, whether the version-check timer should run, and any
 * settings or language error message. Paths, settings, language table and identity are left in the
 * state.
 */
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
    // Uses the temporary folder as the program folder and writes into the shared state, so later
    // assertions can inspect it.
    StartupOutcome start() { return RunStartup(state, dir.path(), fs); }
    void storeSettings(const ProgramSettings& settings) {
        // A fatal assertion inside a helper returns only from the helper, so the calling test goes
        // on and its start would then read whatever file is there.
        ASSERT_TRUE(Save_Setting(fs, dir.file("Ruzovuredu.xml"), settings).ok());
    }

    test::TempDir dir;
    PosixFileSystem fs;
    ProgramState state;
};

// With nothing in the folder, the three subfolders are created, settings stay default and no
// configuration is active. Conf_File is the active folder plus /ParGen.xml, so an empty folder
// leaves only the separator and the name.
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
    // The table is filled with its built-in entries even though LANGUAGE is empty.
    EXPECT_EQ(state.languageTable.size(), 800);
    EXPECT_EQ(state.identity.Title, "Norvanet - Configurator KT40820 - RS232 / RS422 ");
}

TEST_F(Startup, existingConfiguration_isRestored) {
    // The configuration is restored because its folder under PROJECTS exists; the name alone is
    // not enough, as the next test shows.
    std::filesystem::create_directories(dir.file("PROJECTS/Line 3"));
    ProgramSettings stored;
    stored.projectname = "Line 3";
    storeSettings(stored);
    EXPECT_TRUE(start().configurationRestored);
    EXPECT_EQ(state.paths.Active_Conf_Dir, dir.file("PROJECTS/Line 3"));
    EXPECT_EQ(state.paths.Conf_File, dir.file("PROJECTS/Line 3/ParGen.xml"));
}

// The missing folder leaves nothing active, but projectname keeps the stored name so it is saved
// back unchanged.
TEST_F(Startup, deletedConfiguration_isNotActiveButItsNameIsKept) {
    ProgramSettings stored;
    stored.projectname = "Gone";
    storeSettings(stored);
    EXPECT_FALSE(start().configurationRestored);
    EXPECT_EQ(state.paths.Active_Conf_Dir, "");
    EXPECT_EQ(state.settings.projectname, "Gone");
}

TEST_F(Startup, nameLeavingProjects_isNotRestoredEvenWhereItsFolderExists) {
    // The program folder's own name lets ../../here/elsewhere climb out of PROJECTS and past the
    // program folder, then come back into it and land on the elsewhere folder made next.
    const std::string here = std::filesystem::path(dir.path()).filename().string();
    std::filesystem::create_directories(dir.file("elsewhere"));
    std::filesystem::create_directories(dir.file("PROJECTS/Line/bin"));
    // On POSIX a backslash is a plain name character, so this is one existing folder under
    // PROJECTS named a\b.
    std::filesystem::create_directories(dir.file("PROJECTS/a\\b"));
    // Each names a folder that exists: PROJECTS itself, the program folder, MASTER (made by the
    // start-up), a folder beside the program folder, one inside a configuration, and a folder whose
    // name holds the other platform's separator.
    for (const std::string& name : std::vector<std::string>{
             "", ".", "..", "../MASTER", "../../" + here + "/elsewhere", "Line/bin", "a\\b"}) {
        SCOPED_TRACE(name);
        ProgramSettings stored;
        stored.projectname = name;
        // Each pass overwrites the stored file, then starts again in the same folder with the same
        // state object.
        storeSettings(stored);
        EXPECT_FALSE(start().configurationRestored);
        EXPECT_EQ(state.paths.Active_Conf_Dir, "");
        EXPECT_EQ(state.paths.Conf_File, "/ParGen.xml");
        EXPECT_EQ(state.settings.projectname, name); // written back at exit as it was read
    }
}

// Covers three cases: a file that fails to parse, a folder in the file's place, and a parse
// failure with an older .bad copy present. Each time the original is renamed to the .bad name,
// replacing the older copy, and defaults are used. The message opens with one built-in text, names
// the file and the reason, and ends with a second text followed by the copy's path.
TEST_F(Startup, unreadableSettings_areSetAsideToldAndReplacedByDefaults) {
    struct Case {
        const char* label;
        bool asFolder;         // a folder under the name cannot be read as a file
        const char* reason;    // part of the reason given
        const char* olderCopy; // an earlier .bad, replaced by this one
    };
    const Case cases[] = {
        {"not well-formed", false, "line 1, column", nullptr},
        {"cannot be read", true, "is not a regular file", nullptr},
        {"older copy", false, "line 1, column", "older"},
    };
    const std::string broken = "<Conf_Settings><lastproj><projectname>Line 3</lastproj>";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case gets its own program folder, so a .bad copy left by one case cannot affect the
        // next.
        test::TempDir program;
        const std::string file = program.file("Ruzovuredu.xml");
        const std::string copy = file + ".bad";
        program.write(c.asFolder ? "Ruzovuredu.xml/inside" : "Ruzovuredu.xml", broken);
        if (c.olderCopy)
            program.write("Ruzovuredu.xml.bad", c.olderCopy);
        // The fixture's state outlives the loop, so it is reset before each run.
        state = ProgramState{};

        const StartupOutcome outcome = RunStartup(state, program.path(), fs);
        EXPECT_EQ(state.settings, ProgramSettings{});
        EXPECT_FALSE(std::filesystem::exists(file));
        // A renamed folder carries its inner file with it, so the content is read from inside the
        // copy.
        EXPECT_EQ(test::TempDir::read(c.asFolder ? copy + "/inside" : copy), broken);
        ASSERT_TRUE(outcome.settingsError);
        const std::string& message = *outcome.settingsError;
        EXPECT_EQ(message.find(state.languageTable.text(27) + "\n\n"), 0u) << message;
        EXPECT_NE(message.find(file), std::string::npos) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        EXPECT_TRUE(message.ends_with("\n\n" + state.languageTable.text(28) + "\n" + copy)) << message;

        // The defaults may now be saved: the user's file is safe beside them.
        ASSERT_TRUE(SaveProgramSettings(fs, state.paths, state.settings).ok());
        EXPECT_EQ(LoadProgramSettings(fs, file), ProgramSettings{});
        EXPECT_EQ(test::TempDir::read(c.asFolder ? copy + "/inside" : copy), broken);
    }
}

// A folder already under the .bad name blocks the rename, so the broken file stays where it is.
// The message carries a different built-in text and the rename error in place of the copy's path.
// A later save must leave the unparsed file as it was rather than write defaults over it.
TEST_F(Startup, settingsThatCannotBeSetAside_areLeftAsTheyAreAndNotSavedOver) {
    const std::string broken = "<Conf_Settings><lastlang><language>Deutsch";
    const std::string file = dir.write("Ruzovuredu.xml", broken);
    dir.write("Ruzovuredu.xml.bad/keep", "a folder cannot be replaced by a file");

    const StartupOutcome outcome = start();
    EXPECT_EQ(state.settings, ProgramSettings{});
    ASSERT_TRUE(outcome.settingsError);
    const std::string& message = *outcome.settingsError;
    EXPECT_EQ(message.find(state.languageTable.text(27) + "\n\n"), 0u) << message;
    EXPECT_NE(message.find("\n\n" + state.languageTable.text(29) + "\n"), std::string::npos) << message;
    EXPECT_NE(message.find("cannot rename"), std::string::npos) << message;
    EXPECT_EQ(message.find(state.languageTable.text(28)), std::string::npos) << message;

    ASSERT_TRUE(SaveProgramSettings(fs, state.paths, state.settings).ok());
    EXPECT_EQ(test::TempDir::read(file), broken);
}

// The settings file is a symlink to another file. Loading follows the link, and saving writes a
// regular file in the link's place while the target's bytes stay unchanged.
TEST_F(Startup, symlinkedSettings_areReadThroughTheLinkAndSavingReplacesOnlyTheLink) {
    ProgramSettings stored;
    stored.ipaddress = "127.0.0.8";
    const std::string target = dir.file("elsewhere.xml");
    ASSERT_TRUE(Save_Setting(fs, target, stored).ok());
    const std::string before = test::TempDir::read(target);
    std::filesystem::create_symlink(target, dir.file("Ruzovuredu.xml"));

    const StartupOutcome outcome = start();
    EXPECT_FALSE(outcome.settingsError);
    EXPECT_EQ(state.settings.ipaddress, "127.0.0.8");
    state.settings.ipaddress = "127.0.0.9";
    ASSERT_TRUE(SaveProgramSettings(fs, state.paths, state.settings).ok());
    EXPECT_FALSE(std::filesystem::is_symlink(dir.file("Ruzovuredu.xml")));
    EXPECT_EQ(LoadProgramSettings(fs, dir.file("Ruzovuredu.xml")).ipaddress, "127.0.0.9");
    EXPECT_EQ(test::TempDir::read(target), before);
}

// The timer is on only when enable_internet and enable_update are both stored as set; each pair
// overwrites the previous file before the next start.
TEST_F(Startup, versionCheckTimer_needsBothFlags) {
    for (const auto& [internet, update] : {std::pair{true, false}, {false, true}, {true, true}}) {
        ProgramSettings stored;
        stored.enable_internet = internet;
        stored.enable_update = update;
        storeSettings(stored);
        EXPECT_EQ(start().versionCheckTimerOn, internet && update);
    }
}

// A language with no file is replaced by English in the settings, and English.lng is read, so slot
// 15 shows the file's text instead of the built-in one.
TEST_F(Startup, missingLanguageFile_fallsBackToEnglish) {
    ProgramSettings stored;
    stored.language = "Klingon";
    storeSettings(stored);
    dir.write("LANGUAGE/English.lng", "STR15 = Brand-new Configuration\n");
    start();
    EXPECT_EQ(state.settings.language, "English");
    EXPECT_EQ(state.languageTable.text(15), "Brand-new Configuration");
}

// With English.lng made a folder, the read fails; the error names the file, and slot 15 keeps its
// built-in text.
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
