/*
 * Tests LoadLanguage, which fills a LanguageTable from the language file named by `language` in a
 * folder and rewrites that name to the language it actually loaded. Each test writes .lng files
 * into a temporary directory and loads them through a POSIX file system. Slots that no file sets
 * keep the built-in texts, such as "Begin" in slot 0 and "Step N" in the others, and the table
 * always keeps 800 slots.
 */
#include "lang/LanguageTable.h"
#include "platform/FileSystem.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace ruz {
namespace {

class LoadLanguageTest : public ::testing::Test {
protected:
    // `language` is passed by reference because LoadLanguage may rewrite it, for example from
    // "Klingon" to "English".
    Result<void> load(std::string& language) { return LoadLanguage(table, language, dir.path(), fs); }

    test::TempDir dir;
    PosixFileSystem fs;
    LanguageTable table;
};

// The file sets only slots 0 and 9, so slot 1 keeps its built-in text. For slot 9 the marking
// bytes around the text are dropped, but the blank before the closing one survives.
TEST_F(LoadLanguageTest, chosenFileOverridesOnlyTheSlotsItNames) {
    dir.write("Deutsch.lng", "STR0 = Anfang\nSTR9 = \xB6Keine Konfiguration \xB6\n");
    dir.write("English.lng", "STR0 = Start\n");
    std::string language = "Deutsch";
    ASSERT_TRUE(load(language).ok());
    EXPECT_EQ(language, "Deutsch");
    EXPECT_EQ(table.text(0), "Anfang");
    EXPECT_EQ(table.text(9), "Keine Konfiguration ");
    EXPECT_EQ(table.text(1), "Step 1");
    EXPECT_EQ(table.size(), 800);
}

// With no Klingon.lng in the folder, English.lng is loaded instead and the name becomes "English".
TEST_F(LoadLanguageTest, missingFileFallsBackToEnglishFile) {
    dir.write("English.lng", "STR0 = Start\n");
    std::string language = "Klingon";
    ASSERT_TRUE(load(language).ok());
    EXPECT_EQ(language, "English");
    EXPECT_EQ(table.text(0), "Start");
}

// Even with no file at all the load succeeds. It reports "English" and leaves the built-in texts.
TEST_F(LoadLanguageTest, noFileAtAllGivesBuiltinTexts) {
    std::string language = "Klingon";
    ASSERT_TRUE(load(language).ok());
    EXPECT_EQ(language, "English");
    EXPECT_EQ(table.text(0), "Begin");
    EXPECT_EQ(table.size(), 800);
}

// Each load starts again from the built-in texts: slot 5, set by A, returns to "Step 5" once B,
// which does not name it, is loaded.
TEST_F(LoadLanguageTest, secondLanguageDoesNotKeepTextsOfTheFirst) {
    dir.write("A.lng", "STR5 = Fuenf\nSTR6 = Sechs\n");
    dir.write("B.lng", "STR6 = Six\n");
    std::string language = "A";
    ASSERT_TRUE(load(language).ok());
    EXPECT_EQ(table.text(5), "Fuenf");
    language = "B";
    ASSERT_TRUE(load(language).ok());
    EXPECT_EQ(table.text(5), "Step 5");
    EXPECT_EQ(table.text(6), "Six");
}

// A folder named like a language file and a file with a byte that is invalid after its UTF-8 mark
// both fail. The error names the path and the language name stays unchanged. English.lng is not
// used as a fallback, and slot 0 stays "Begin" although Broken.lng's first line sets it, so a
// failing file sets none of its slots.
TEST_F(LoadLanguageTest, unreadableFileFailsNamingItAndLeavesBuiltinTexts) {
    std::filesystem::create_directory(dir.file("Folder.lng"));
    dir.write("Broken.lng", "\xEF\xBB\xBFSTR0 = Anfang\nSTR1 = \xFF\n");
    dir.write("English.lng", "STR0 = Start\n");
    for (const std::string name : {"Folder", "Broken"}) {
        std::string language = name;
        const Result<void> result = load(language);
        ASSERT_FALSE(result.ok()) << name;
        EXPECT_NE(result.error().find(dir.file(name + ".lng")), std::string::npos) << result.error();
        EXPECT_EQ(language, name);
        EXPECT_EQ(table.text(0), "Begin") << name;
        EXPECT_EQ(table.size(), 800);
    }
}

} // namespace
} // namespace ruz
