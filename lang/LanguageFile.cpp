/*
 * Parses a language file in three steps. ForEachTextLine decodes it line by line, ReadLanguageLine
 * classifies each line, and the visitor collects the slot texts into a map and, when asked, the
 * skipped lines. ReadLanguageFile first reads the bytes through the file system and adds the path
 * to any error.
 */
#include "lang/LanguageLine.h"
#include "lang/LanguageTable.h"
#include "lang/TextDecoding.h"
#include "platform/FileSystem.h"

#include <type_traits>
#include <variant>

namespace ruz {

Result<LanguageFileReport> ParseLanguageFile(std::string_view bytes, int slotCount, SkippedLines skipped) {
    LanguageFileReport report;
    report.slotCount = slotCount;
    const Result<void> decoded = ForEachTextLine(bytes, [&](std::string_view line, int number) {
        // Blank lines match neither branch and leave no trace. The slot text points into the
        // decoded line, which lasts only for this call, so assign copies it into the map's own
        // string.
        std::visit(
            [&](const auto& outcome) {
                using Outcome = std::decay_t<decltype(outcome)>;
                // assign() reuses the room of a slot set before.
                if constexpr (std::is_same_v<Outcome, SlotLine>)
                    report.slots[outcome.slot].assign(outcome.text);
                else if constexpr (std::is_same_v<Outcome, SkippedTextLine>) {
                    if (skipped == SkippedLines::Listed)
                        report.skipped.push_back({number, outcome.reason});
                }
            },
            ReadLanguageLine(line, slotCount));
    });
    // A decoding failure discards everything collected so far, so a caller never sees a partial
    // report.
    if (!decoded)
        return Error{decoded.error()};
    return report;
}

Result<LanguageFileReport> ReadLanguageFile(const FileSystem& fs, const std::string& path, int slotCount,
                                            SkippedLines skipped) {
    Result<std::string> bytes = fs.readFile(path);
    if (!bytes) {
        // The file system's own message usually names the file already.
        if (bytes.error().find(path) != std::string::npos)
            return Error{bytes.error()};
        return Error{path + ": " + bytes.error()};
    }
    Result<LanguageFileReport> report = ParseLanguageFile(bytes.value(), slotCount, skipped);
    if (!report)
        return Error{path + ": " + report.error()};
    return report;
}

} // namespace ruz
