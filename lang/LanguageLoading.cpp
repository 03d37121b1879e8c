#include "lang/LanguageTable.h"
#include "platform/FileSystem.h"

#include <utility>

namespace ruz {

Result<void> LoadLanguageFile(LanguageTable& table, const FileSystem& fs, const std::string& path) {
    // The whole file is read and decoded before any slot changes, so a bad file leaves the table
    // as it was.
    Result<LanguageFileReport> report =
        ReadLanguageFile(fs, path, table.LanguageSlotCount, SkippedLines::Ignored);
    if (!report)
        return Error{report.error()};
    ApplyLanguageTexts(table, std::move(report.value().slots));
    return {};
}

Result<void> LoadLanguage(LanguageTable& table, std::string& language, const std::string& languageDir,
                          const FileSystem& fs) {
    LoadDefaultLanguage(table);
    const std::string chosen = JoinPath(languageDir, language + ".lng");
    if (fs.exists(chosen))
        return LoadLanguageFile(table, fs, chosen);
    language = "English";
    const std::string english = JoinPath(languageDir, "English.lng");
    if (fs.exists(english))
        return LoadLanguageFile(table, fs, english);
    return {};
}

} // namespace ruz
