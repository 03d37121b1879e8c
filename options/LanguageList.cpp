#include "options/LanguageList.h"

#include "lang/LanguageTable.h"
#include "platform/FileSystem.h"

#include <algorithm>

namespace ruz {
namespace {

constexpr std::string_view Extension = ".lng";

char FoldCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

// The language folder offers files whose attributes are all among hidden, system, archive, normal,
// sparse and not content-indexed. Here that means:
// - folders are never offered, and neither are devices, pipes or sockets: only regular files;
// - a symbolic link is this system's reparse point and is left out, whatever it points to;
// - a name starting with "." is this system's hidden file and is offered like any other;
// - read-only, temporary, compressed, encrypted and offline have no counterpart in a POSIX file's
//   metadata (permission bits say who may write, not what the file is), so nothing is left out
//   for them.
// The extension is matched with its letter case, as the file is later opened by that exact name,
// and ".lng" alone names no language.
bool IsLanguageFile(const DirEntry& entry) {
    const std::string_view name = entry.name;
    return entry.isRegularFile && !entry.isSymlink && name.size() > Extension.size() &&
           name.ends_with(Extension);
}

bool LanguageNameLess(std::string_view a, std::string_view b) {
    const auto folded = [](char x, char y) { return FoldCase(x) < FoldCase(y); };
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), folded))
        return true;
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), folded))
        return false;
    return a < b;
}

std::vector<std::string> ListLanguageFiles(const FileSystem& fs, const std::string& languageDir) {
    std::vector<std::string> files;
    auto entries = fs.listDirectory(languageDir);
    if (!entries)
        return files;
    for (const DirEntry& entry : entries.value()) {
        if (IsLanguageFile(entry))
            files.push_back(entry.name);
    }
    std::sort(files.begin(), files.end(), LanguageNameLess);
    return files;
}

std::string LanguageOfFile(std::string_view fileName) {
    return std::string(fileName.substr(0, fileName.size() - std::min(fileName.size(), Extension.size())));
}

int LanguagePageCount(std::size_t fileCount) {
    return static_cast<int>((fileCount + LanguagesPerPage - 1) / LanguagesPerPage);
}

LanguagePage BuildLanguagePage(const std::vector<std::string>& files, int page) {
    LanguagePage view;
    view.page = page;
    view.pageCount = LanguagePageCount(files.size());
    view.previousShown = page != 1;
    view.nextShown = page != view.pageCount;
    const std::size_t first = static_cast<std::size_t>(std::max(page - 1, 0)) * LanguagesPerPage;
    for (std::size_t i = first; i < files.size() && i < first + LanguagesPerPage; ++i)
        view.languages.push_back(LanguageOfFile(files[i]));
    view.itemsShown = std::max(static_cast<int>(view.languages.size()), 1);
    return view;
}

int NextLanguagePage(int page, int pageCount) {
    return pageCount >= page + 1 ? page + 1 : page;
}

int PreviousLanguagePage(int page) {
    return page - 1 > 0 ? page - 1 : page;
}

std::optional<std::size_t> LanguageFileIndex(std::size_t fileCount, int page, int item) {
    if (page < 1 || item < 1 || item > LanguagesPerPage)
        return std::nullopt;
    const std::size_t index = static_cast<std::size_t>(page - 1) * LanguagesPerPage + (item - 1);
    if (index >= fileCount)
        return std::nullopt;
    return index;
}

std::vector<std::string> FlagPictureCandidates(const std::string& languageDir, const std::string& language) {
    return {JoinPath(languageDir, language + ".bmp"), JoinPath(languageDir, "DefaultFlag.bmp")};
}

std::string SelectedLanguageLine(const LanguageTable& table, const std::string& languageInUse) {
    return table.text(304) + languageInUse;
}

std::string LanguagePageLine(const LanguageTable& table, int page, int pageCount) {
    return table.text(305) + std::to_string(page) + table.text(306) + std::to_string(pageCount);
}

std::string LanguageChangeQuestion(const LanguageTable& table, const std::string& from,
                                   const std::string& to) {
    return table.text(316) + from + table.text(317) + to + table.text(318);
}

} // namespace ruz
