/*
 * Holds the slot texts, filled first with the built-in texts and then overlaid by a language file.
 */
#include "lang/LanguageTable.h"

#include "lang/BuiltinTexts.h"

#include <utility>

namespace ruz {

const std::string& LanguageTable::text(int slot) const {
    // A static empty string lets an out-of-range slot return a reference that stays valid.
    static const std::string none;
    return slot >= 0 && slot < size() ? texts_[static_cast<std::size_t>(slot)] : none;
}

void LoadDefaultLanguage(LanguageTable& table) {
    table.texts_.assign(BuiltinSlotCount, std::string(BuiltinBlankText));
    // Each built-in slot must be below BuiltinSlotCount, since it indexes the freshly sized vector
    // directly.
    for (const BuiltinText& builtin : BuiltinTexts())
        table.texts_[static_cast<std::size_t>(builtin.slot)] = builtin.text;
    table.LanguageSlotCount = BuiltinSlotCount;
}

void ApplyLanguageTexts(LanguageTable& table, std::map<int, std::string> texts) {
    for (auto& [slot, text] : texts) {
        if (slot >= 0 && slot < table.size())
            table.texts_[static_cast<std::size_t>(slot)] = std::move(text);
    }
}

} // namespace ruz
