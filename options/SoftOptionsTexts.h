#pragma once

#include "gui/TextPlaces.h"

namespace ruz {

// Where the options dialog shows its language texts.
inline constexpr TextPlace SoftOptionsTexts[] = {
    {"", 300, TextRole::Title},
    {"L_SW_Desc", 301, TextRole::Text},
    {"TS_Language", 302, TextRole::Tab},
    {"TS_Con_Options", 303, TextRole::Tab},
    {"TS_Soft_Settings", 319, TextRole::Tab},
    {"L_Sel_Lang", 304, TextRole::Text},
    {"Btn_Prev", 307, TextRole::Text},
    {"Btn_Next", 308, TextRole::Text},
    {"CB_En_Con", 309, TextRole::Text},
    {"CB_Update", 310, TextRole::Text},
    {"Btn_OK", 312, TextRole::Text},
    {"Btn_Cancel", 313, TextRole::Text},
    {"CB_Soft_Set_Jump_Table", 320, TextRole::Text},
    {"CB_DoubleClick_Auto_Size", 321, TextRole::Text},
};

// Texts the options dialog shows as things happen.
inline constexpr int SlotCheckForUpdate = 311; // Btn_Check_Update at rest
inline constexpr int SlotNewerVersion = 314;
inline constexpr int SlotNoNewerVersion = 315;
inline constexpr int SlotLanguageKept = 322;
inline constexpr int SlotChecking = 323; // Btn_Check_Update while a check runs

} // namespace ruz
