#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ruz {

class LanguageTable;

// Where a message takes its sentences from: a slot's text, such as the language table's.
using SlotTexts = std::function<std::string(int slot)>;

// The built-in English text of a slot, as the language table holds it before a language file is
// read; empty for a slot without one. Serves where no table is loaded (the command line).
std::string BuiltinSlotText(int slot);
// The texts of the language in use. The table must outlive the result.
SlotTexts TableTexts(const LanguageTable& table);

// The slot's text with %1 to %9 replaced by the arguments. An argument the text does not place is
// added on a line of its own: a text that ends in ":" thus puts a path or a reason below itself (a
// language file holds one line per text), and a translation that lost a placeholder still shows
// the value.
std::string FillSlot(const SlotTexts& texts, int slot, const std::vector<std::string>& args = {});

} // namespace ruz
