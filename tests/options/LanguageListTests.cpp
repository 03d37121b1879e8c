/*
 * Tests the language list helpers: ListLanguageFiles picks the language files in a folder,
 * LanguageNameLess orders them, and BuildLanguagePage splits them into pages of six with their
 * paging buttons. Paging functions move between pages and map an item on a page to a file index,
 * and the line builders word their text from table slots. Files() gives the page tests numbered
 * file names.
 */
#include "lang/LanguageTable.h"
#include "options/LanguageList.h"
#include "platform/FileSystem.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace ruz;

namespace {

// Names run L1.lng to Ln.lng; the pages show them without ".lng".
std::vector<std::string> Files(int count) {
    std::vector<std::string> files;
    for (int i = 1; i <= count; ++i)
        files.push_back("L" + std::to_string(i) + ".lng");
    return files;
}

// Only regular files named with an exact lowercase ".lng" and a non-empty stem are listed, hidden
// ones included. A folder, a symbolic link even to a regular file, a dangling link and "Upper.LNG"
// are left out. A missing folder gives an empty list.
TEST(LanguageList, OffersRegularLanguageFilesOnlySortedIgnoringCase) {
    test::TempDir dir;
    for (const char* name :
         {"Italiano.lng", "English.lng", "deutsch.lng",
          "Fran\xC3\xA7"
          "ais.lng",
          ".Hidden.lng", "Upper.LNG", "notes.lngx", ".lng", "English.bmp", "DefaultFlag.bmp"})
        dir.write(name, "STR0 = x\n");
    std::filesystem::create_directory(dir.file("Folder.lng"));
    std::filesystem::create_symlink(dir.file("English.lng"), dir.file("Link.lng"));
    std::filesystem::create_symlink(dir.file("gone"), dir.file("Dangling.lng"));

    PosixFileSystem fs;
    EXPECT_EQ(ListLanguageFiles(fs, dir.path()),
              (std::vector<std::string>{".Hidden.lng", "deutsch.lng", "English.lng",
                                        "Fran\xC3\xA7"
                                        "ais.lng",
                                        "Italiano.lng"}));
    EXPECT_TRUE(ListLanguageFiles(fs, dir.file("missing")).empty());
}

// Names compare without case first, so "alpha.lng" comes before "B.lng". Only equal names fall
// back to case, with the uppercase one first: "B.lng" comes before "b.lng".
TEST(LanguageList, CaseIsIgnoredAndOnlyBreaksTies) {
    std::vector<std::string> names{"b.lng", "ZULU.lng", "B.lng", "alpha.lng", "Beta.lng", "a.lng"};
    std::sort(names.begin(), names.end(), LanguageNameLess);
    EXPECT_EQ(names,
              (std::vector<std::string>{"a.lng", "alpha.lng", "B.lng", "b.lng", "Beta.lng", "ZULU.lng"}));
}

struct PageCase {
    int files;
    int page;
    int pageCount;
    bool previousShown;
    bool nextShown;
    int itemsShown;
    std::vector<std::string> languages;
};

TEST(LanguagePage, SixItemsAPageWithItsButtons) {
    // The page count is the file count divided by six, rounded up: 14 files give 3 pages. Page 2
    // then shows L7 to L12 with both buttons, and page 3 shows the two that remain.
    const PageCase cases[] = {
        {0, 1, 0, false, true, 1, {}},
        {1, 1, 1, false, false, 1, {"L1"}},
        {6, 1, 1, false, false, 6, {"L1", "L2", "L3", "L4", "L5", "L6"}},
        {7, 1, 2, false, true, 6, {"L1", "L2", "L3", "L4", "L5", "L6"}},
        {7, 2, 2, true, false, 1, {"L7"}},
        {12, 2, 2, true, false, 6, {"L7", "L8", "L9", "L10", "L11", "L12"}},
        {14, 2, 3, true, true, 6, {"L7", "L8", "L9", "L10", "L11", "L12"}},
        {14, 3, 3, true, false, 2, {"L13", "L14"}},
    };
    for (const PageCase& c : cases) {
        const LanguagePage page = BuildLanguagePage(Files(c.files), c.page);
        SCOPED_TRACE(std::to_string(c.files) + " files, page " + std::to_string(c.page));
        EXPECT_EQ(page.pageCount, c.pageCount);
        EXPECT_EQ(page.previousShown, c.previousShown);
        EXPECT_EQ(page.nextShown, c.nextShown);
        EXPECT_EQ(page.itemsShown, c.itemsShown);
        EXPECT_EQ(page.languages, c.languages);
    }
}

// NextLanguagePage stops at the page count but never goes below the current page, so (1, 0) stays
// 1. LanguageFileIndex(files, page, item) is (page − 1) × 6 + item − 1: page 2, item 1 gives 6,
// while page 2, item 2 gives 7, which is not below 7, so there is no file.
TEST(LanguagePage, PagingStopsAtBothEndsAndItemsMapToFiles) {
    EXPECT_EQ(NextLanguagePage(1, 2), 2);
    EXPECT_EQ(NextLanguagePage(2, 2), 2);
    EXPECT_EQ(NextLanguagePage(1, 0), 1);
    EXPECT_EQ(PreviousLanguagePage(2), 1);
    EXPECT_EQ(PreviousLanguagePage(1), 1);

    EXPECT_EQ(LanguageFileIndex(7, 1, 6), 5u);
    EXPECT_EQ(LanguageFileIndex(7, 2, 1), 6u);
    EXPECT_EQ(LanguageFileIndex(7, 2, 2), std::nullopt);
    EXPECT_EQ(LanguageFileIndex(0, 1, 1), std::nullopt); // item 1 with no file behind it
    EXPECT_EQ(LanguageFileIndex(7, 1, 0), std::nullopt);
}

// The page line shows its numbers as given, even "1 / 0". The flag candidates are the language's
// own picture first, then DefaultFlag.bmp.
TEST(LanguagePage, LinesAndQuestionReadTheirSlots) {
    LanguageTable table;
    LoadDefaultLanguage(table);
    EXPECT_EQ(SelectedLanguageLine(table, "Italiano"), "Selected Language : Italiano");
    EXPECT_EQ(LanguagePageLine(table, 1, 0), "Page 1 / 0");
    EXPECT_EQ(LanguageChangeQuestion(table, "English", "Italiano"),
              "Do you want to change the Language from English to Italiano?");
    EXPECT_EQ(FlagPictureCandidates("/p/LANGUAGE", "Italiano"),
              (std::vector<std::string>{"/p/LANGUAGE/Italiano.bmp", "/p/LANGUAGE/DefaultFlag.bmp"}));
}

} // namespace
