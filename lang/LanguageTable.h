#pragma once

#include "lang/LanguageLine.h"
#include "platform/Result.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ruz {

class FileSystem;

// Every user-visible text of the windows, by slot number. Texts are UTF-8.
class LanguageTable {
public:
    // The text of a slot; empty for a slot the table does not hold.
    const std::string& text(int slot) const;
    int size() const { return static_cast<int>(texts_.size()); }

    // Slot numbers a language file may set: 0 up to, not including, this count. Zero until the
    // built-in texts are loaded.
    int LanguageSlotCount = 0;

private:
    std::vector<std::string> texts_;
    friend void LoadDefaultLanguage(LanguageTable&);
    friend void ApplyLanguageTexts(LanguageTable&, std::map<int, std::string>);
};

// Empties the table and fills it with the 800 built-in English texts.
void LoadDefaultLanguage(LanguageTable& table);
// Puts each text into its slot; slots outside the table are left alone.
void ApplyLanguageTexts(LanguageTable& table, std::map<int, std::string> texts);

struct SkippedLine {
    int line = 0; // counted from 1
    SkipReason reason{};
};

// What a language file sets, after decoding and every line rule.
struct LanguageFileReport {
    std::map<int, std::string> slots; // final text of each slot the file sets (the last line wins)
    std::vector<SkippedLine> skipped; // non-blank lines that set nothing, with the reason
    int slotCount = 0;                // the slots the file was read for: 0 .. slotCount-1

    // Why the line set nothing, in words.
    std::string reasonOf(const SkippedLine& line) const { return SkipReasonText(line.reason, slotCount); }
};

// Whether a report lists the lines that set nothing. Only a check of the file needs them, and a
// file of short lines would make the list several times larger than the file.
enum class SkippedLines { Listed, Ignored };

// Decodes a language file's bytes (byte-order mark for UTF-8 / UTF-16 LE / UTF-16 BE, else
// Windows-1252) and applies the line rules, accepting slots 0 .. slotCount-1.
Result<LanguageFileReport> ParseLanguageFile(std::string_view bytes, int slotCount,
                                             SkippedLines skipped = SkippedLines::Listed);
// Reads and parses a language file; the error names the file and the reason.
Result<LanguageFileReport> ReadLanguageFile(const FileSystem& fs, const std::string& path, int slotCount,
                                            SkippedLines skipped = SkippedLines::Listed);

// Overrides the slots a language file names; the table must hold the built-in texts already.
Result<void> LoadLanguageFile(LanguageTable& table, const FileSystem& fs, const std::string& path);

// Built-in texts overlaid by `<languageDir>/<language>.lng`, falling back to English.lng (and then
// `language` becomes "English"), then to the built-in texts alone. Fails only when a language
// file exists but cannot be read or decoded; the table then holds the built-in texts.
Result<void> LoadLanguage(LanguageTable& table, std::string& language, const std::string& languageDir,
                          const FileSystem& fs);

} // namespace ruz
