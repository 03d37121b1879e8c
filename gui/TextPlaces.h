#pragma once

#include <string_view>

namespace ruz {

// What a language text becomes on its control.
enum class TextRole {
    Text,  // a label's or a button's text
    Hint,  // the hint, escaped so that it shows as given
    Title, // the window's title (control ""), or a group box's
    Tab,   // the label of the tab that shows the page named by control
    Item,  // an entry of a list: a window's Item places for one list are its entries, in order
};

// Where a window shows one language text: the control's object name ("" for the window itself),
// the slot and what the text becomes there. Each window lists its places in one table, which the
// tests check against the built-in texts. Plain data, so the tables can be read without windows.
struct TextPlace {
    std::string_view control;
    int slot = 0;
    TextRole role = TextRole::Text;
};

} // namespace ruz
