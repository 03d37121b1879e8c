#pragma once

#include "gui/TextPlaces.h"

namespace ruz {

// Where the Open Configuration dialog shows its language texts.
inline constexpr TextPlace OpenConfTexts[] = {
    {"", 200, TextRole::Title},      {"L_SW_Desc", 201, TextRole::Text},  {"Label1", 202, TextRole::Text},
    {"Btn_OK", 203, TextRole::Text}, {"Btn_Cancel", 204, TextRole::Text}, {"ListBox1", 205, TextRole::Hint},
    {"Btn_OK", 206, TextRole::Hint}, {"Btn_Cancel", 207, TextRole::Hint},
};

} // namespace ruz
