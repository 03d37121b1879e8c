#pragma once

#include "gui/TextPlaces.h"

namespace ruz {

// Where the main window shows its language texts.
inline constexpr TextPlace MainWindowTexts[] = {
    {"L_Begin", 0, TextRole::Text},        {"L_Step_1", 1, TextRole::Text},
    {"L_Step_2", 2, TextRole::Text},       {"L_Step_3", 3, TextRole::Text},
    {"L_Step_4", 4, TextRole::Text},       {"L_Step_5", 5, TextRole::Text},
    {"L_Step_6", 6, TextRole::Text},       {"L_Step_7", 7, TextRole::Text},
    {"L_Step_8", 8, TextRole::Text},       {"Btn_Info", 12, TextRole::Hint},
    {"Btn_Opz", 13, TextRole::Hint},       {"Btn_Close", 14, TextRole::Hint},
    {"Btn_New", 15, TextRole::Text},       {"Btn_Open", 16, TextRole::Text},
    {"Btn_CreateBin", 17, TextRole::Text}, {"Btn_Prm_Gen", 20, TextRole::Text},
    {"Btn_New", 21, TextRole::Hint},       {"Btn_Open", 22, TextRole::Hint},
    {"Btn_Prm_Gen", 23, TextRole::Hint},   {"Btn_CreateBin", 24, TextRole::Hint},
};

// Texts the main window shows as things happen.
inline constexpr int SlotNoConfiguration = 9;      // the configuration frame, first line
inline constexpr int SlotHowToBegin = 10;          // ... and second line
inline constexpr int SlotActiveConfiguration = 11; // before the active configuration's name
inline constexpr int SlotNoValidConfiguration = 18;
inline constexpr int SlotLanguageNotRead = 25;
inline constexpr int SlotSettingsNotSaved = 26;
inline constexpr int SlotErrorTitle = 31;
inline constexpr int SlotWarningTitle = 32;
inline constexpr int SlotConfirmTitle = 33;
inline constexpr int SlotToolkitLanguage = 99; // the language of the toolkit's standard buttons

} // namespace ruz
