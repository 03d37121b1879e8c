#pragma once

#include "gui/TextPlaces.h"

namespace ruz {

// Where the New Configuration dialog shows its language texts.
inline constexpr TextPlace NewProjectTexts[] = {
    {"", 100, TextRole::Title},      {"L_SW_Desc", 101, TextRole::Text},  {"Label1", 102, TextRole::Text},
    {"Btn_OK", 103, TextRole::Text}, {"Btn_Cancel", 104, TextRole::Text}, {"E_New_Proj", 108, TextRole::Hint},
    {"Btn_OK", 109, TextRole::Hint}, {"Btn_Cancel", 110, TextRole::Hint},
};

} // namespace ruz
