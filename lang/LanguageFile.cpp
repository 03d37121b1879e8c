#include "lang/LanguageLine.h"
#include "lang/LanguageTable.h"
#include "lang/TextDecoding.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <type_traits>
#include <variant>

namespace ruz {

namespace {

// Calls onLine(text, number) for each line; lines end with CR LF, LF or CR.
template <class OnLine> void ForEachLine(std::string_view text, OnLine onLine) {
    int number = 1;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        onLine(text.substr(start, end - start), number++);
        if (end == text.size())
            return;
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
}

} // namespace

Result<LanguageFileReport> ParseLanguageFile(std::string_view bytes, int slotCount) {
    Result<std::string> decoded = DecodeText(bytes);
    if (!decoded)
        return Error{decoded.error()};
    LanguageFileReport report;
    ForEachLine(decoded.value(), [&](std::string_view line, int number) {
        std::visit(
            [&](auto&& outcome) {
                using Outcome = std::decay_t<decltype(outcome)>;
                if constexpr (std::is_same_v<Outcome, SlotLine>)
                    report.slots[outcome.slot] = std::move(outcome.text);
                else if constexpr (std::is_same_v<Outcome, SkippedTextLine>)
                    report.skipped.push_back({number, std::move(outcome.reason)});
            },
            ReadLanguageLine(line, slotCount));
    });
    return report;
}

Result<LanguageFileReport> ReadLanguageFile(const FileSystem& fs, const std::string& path, int slotCount) {
    Result<std::string> bytes = fs.readFile(path);
    if (!bytes) {
        // The file system's own message usually names the file already.
        if (bytes.error().find(path) != std::string::npos)
            return Error{bytes.error()};
        return Error{path + ": " + bytes.error()};
    }
    Result<LanguageFileReport> report = ParseLanguageFile(bytes.value(), slotCount);
    if (!report)
        return Error{path + ": " + report.error()};
    return report;
}

} // namespace ruz
