/*
 * Fuzzes the language file reader. A failed parse must carry a message. A successful parse must
 * give only slots inside the built-in range, each text valid UTF-8 on one line, and skipped lines
 * in strictly rising order, each with a reason. The parsed texts are then applied to a table of
 * defaults, which must still hold exactly BuiltinSlotCount entries.
 */
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzEntries.h"
#include "lang/BuiltinTexts.h"
#include "lang/LanguageTable.h"
#include "lang/Utf8.h"

namespace ruz::fuzz {

void LanguageFile(std::string_view bytes) {
    const Result<LanguageFileReport> report = ParseLanguageFile(bytes, BuiltinSlotCount);
    if (!report) {
        RUZ_FUZZ_CHECK(!report.error().empty());
        return;
    }
    for (const auto& [slot, text] : report.value().slots) {
        RUZ_FUZZ_CHECK(slot >= 0 && slot < BuiltinSlotCount);
        // The windows take every text as UTF-8, one line each.
        RUZ_FUZZ_CHECK(FindInvalidUtf8(text) == std::string_view::npos);
        RUZ_FUZZ_CHECK(text.find_first_of("\r\n") == std::string::npos);
    }
    int previous = 0;
    for (const SkippedLine& skipped : report.value().skipped) {
        RUZ_FUZZ_CHECK(skipped.line > previous && !report.value().reasonOf(skipped).empty());
        previous = skipped.line;
    }
    // The table is static, so the defaults are loaded once per run, and each input's texts are
    // applied over whatever earlier inputs left in it.
    static LanguageTable table = [] {
        LanguageTable loaded;
        LoadDefaultLanguage(loaded);
        return loaded;
    }();
    ApplyLanguageTexts(table, report.value().slots);
    RUZ_FUZZ_CHECK(table.size() == BuiltinSlotCount);
}

} // namespace ruz::fuzz
