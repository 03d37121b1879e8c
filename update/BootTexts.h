#pragma once

#include "gui/TextPlaces.h"

namespace ruz {

// Where the update dialog shows its language texts.
inline constexpr TextPlace BootTexts[] = {
    {"", 602, TextRole::Title},
    {"L_SW_Desc", 603, TextRole::Text},
    {"L_IP_Address", 606, TextRole::Text},
    {"L_Update_Option", 614, TextRole::Text},
    {"CB_Update_Options", 615, TextRole::Item}, // firmware and configuration
    {"CB_Update_Options", 616, TextRole::Item}, // firmware
    {"CB_Update_Options", 617, TextRole::Item}, // configuration
    {"CB_Update_Option_Read_Back", 618, TextRole::Text},
    {"Btn_Cancel", 619, TextRole::Text},
    {"Btn_Update", 620, TextRole::Text},
    {"E_IP1", 621, TextRole::Hint},
    {"E_IP2", 622, TextRole::Hint},
    {"E_IP3", 623, TextRole::Hint},
    {"E_IP4", 624, TextRole::Hint},
    {"CB_Update_Options", 632, TextRole::Hint},
    {"CB_Update_Option_Read_Back", 633, TextRole::Hint},
    {"Btn_Cancel", 634, TextRole::Hint},
    {"Btn_Update", 635, TextRole::Hint},
};

} // namespace ruz
