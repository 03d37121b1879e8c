/*
 * Gives messages their texts by slot and fills in their arguments.
 */
#include "lang/SlotTexts.h"

#include "lang/BuiltinTexts.h"
#include "lang/LanguageTable.h"

#include <algorithm>

namespace ruz {

std::string BuiltinSlotText(int slot) {
    const std::span<const BuiltinText> texts = BuiltinTexts();
    // The binary search relies on BuiltinTexts being in ascending slot order.
    const auto found = std::ranges::lower_bound(texts, slot, {}, &BuiltinText::slot);
    return found == texts.end() || found->slot != slot ? std::string() : std::string(found->text);
}

SlotTexts TableTexts(const LanguageTable& table) {
    return [&table](int slot) { return table.text(slot); };
}

std::string FillSlot(const SlotTexts& texts, int slot, const std::vector<std::string>& args) {
    const std::string text = texts(slot);
    std::string filled;
    std::vector<bool> placed(args.size(), false);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A non-digit after "%" gives a number far above 9 and is copied as it stands. A "%" in
        // the last position has nothing after it and is kept.
        const std::size_t number = i + 1 < text.size() && text[i] == '%' ? std::size_t(text[i + 1] - '0') : 0;
        if (number >= 1 && number <= 9 && number <= args.size()) {
            filled += args[number - 1];
            placed[number - 1] = true;
            ++i;
        } else {
            filled += text[i];
        }
    }
    // With the text "Cannot open %1" and the arguments "a.lng" and "denied", the result is "Cannot
    // open a.lng", then "denied" on a new line.
    for (std::size_t n = 0; n < args.size(); ++n)
        if (!placed[n])
            filled += (filled.empty() ? "" : "\n") + args[n];
    return filled;
}

} // namespace ruz
