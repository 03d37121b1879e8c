#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ruz {

class FileSystem;
class LanguageTable;
struct DirEntry;

inline constexpr int LanguagesPerPage = 6;

// Whether a folder entry is a language file the options dialog offers.
bool IsLanguageFile(const DirEntry& entry);

// Orders file names ignoring letter case; names equal but for case fall back to their bytes.
bool LanguageNameLess(std::string_view a, std::string_view b);

// SL_Languages: the language files of the folder, names with extension, sorted ignoring case.
// A folder that cannot be listed offers none.
std::vector<std::string> ListLanguageFiles(const FileSystem& fs, const std::string& languageDir);

// The language a file stands for: its name without ".lng".
std::string LanguageOfFile(std::string_view fileName);

// (files + 5) / 6: zero when there are no files.
int LanguagePageCount(std::size_t fileCount);

// What one page of the language tab shows.
struct LanguagePage {
    int page = 1;
    int pageCount = 0;
    bool previousShown = false;
    bool nextShown = false;
    // Items 1 .. itemsShown are visible, the rest hidden. Item 1 always is, even with no file.
    int itemsShown = 1;
    // The languages of the items that stand for a file, from item 1 on; at most six.
    std::vector<std::string> languages;
};

LanguagePage BuildLanguagePage(const std::vector<std::string>& files, int page);

// Show_Page after Next and after Previous: each stays put at its end of the list.
int NextLanguagePage(int page, int pageCount);
int PreviousLanguagePage(int page);

// The index into the file list of item 1..6 on a page; none when no file stands behind it.
std::optional<std::size_t> LanguageFileIndex(std::size_t fileCount, int page, int item);

// The flag pictures to try for a language, in order: its own, then DefaultFlag.bmp.
std::vector<std::string> FlagPictureCandidates(const std::string& languageDir, const std::string& language);

// "Selected Language : <language>".
std::string SelectedLanguageLine(const LanguageTable& table, const std::string& languageInUse);
// "Page <page> / <count>".
std::string LanguagePageLine(const LanguageTable& table, int page, int pageCount);
// "Do you want to change the Language from <from> to <to>?"
std::string LanguageChangeQuestion(const LanguageTable& table, const std::string& from,
                                   const std::string& to);

} // namespace ruz
