#pragma once

#include "gui/TextPlaces.h"

namespace ruz {

// Where the Set Communication dialog shows its language texts.
inline constexpr TextPlace ParGenTexts[] = {
    {"", 400, TextRole::Title},
    {"L_SW_Desc", 401, TextRole::Text},
    {"Btn_OK", 402, TextRole::Text},
    {"Btn_Cancel", 403, TextRole::Text},
    {"Btn_OK", 404, TextRole::Hint},
    {"Btn_Cancel", 405, TextRole::Hint},
    {"Btn_RS232_Collapse", 406, TextRole::Hint},
    {"Btn_RS232_Expande", 407, TextRole::Hint},
    {"Btn_RS422_Collapse", 406, TextRole::Hint},
    {"Btn_RS422_Expande", 407, TextRole::Hint},
    {"Btn_Ethernet_Collapse", 406, TextRole::Hint},
    {"Btn_Ethernet_Expande", 407, TextRole::Hint},
    {"GB_RS232", 408, TextRole::Title},
    {"L_RS232_Baud", 409, TextRole::Text},
    {"L_RS232_Par", 410, TextRole::Text},
    {"CB_RS232_Baud", 411, TextRole::Hint},
    {"CB_RS232_Parity", 412, TextRole::Hint},
    {"GB_RS422", 413, TextRole::Title},
    {"L_RS422_Baud", 414, TextRole::Text},
    {"L_RS422_Par", 415, TextRole::Text},
    {"CB_RS422_Baud", 416, TextRole::Hint},
    {"CB_RS422_Parity", 417, TextRole::Hint},
    {"GB_Ethernet", 418, TextRole::Title},
    {"L_Ethernet_IP_Add", 419, TextRole::Text},
    {"L_Ethernet_SM_Add", 420, TextRole::Text},
    {"CB_Ethernet_En_GAT", 421, TextRole::Text},
    {"E_Ethernet_IP1", 422, TextRole::Hint},
    {"E_Ethernet_IP2", 423, TextRole::Hint},
    {"E_Ethernet_IP3", 424, TextRole::Hint},
    {"E_Ethernet_IP4", 425, TextRole::Hint},
    {"E_Ethernet_SM1", 426, TextRole::Hint},
    {"E_Ethernet_SM2", 427, TextRole::Hint},
    {"E_Ethernet_SM3", 428, TextRole::Hint},
    {"E_Ethernet_SM4", 429, TextRole::Hint},
    {"E_Ethernet_GAT1", 430, TextRole::Hint},
    {"E_Ethernet_GAT2", 431, TextRole::Hint},
    {"E_Ethernet_GAT3", 432, TextRole::Hint},
    {"E_Ethernet_GAT4", 433, TextRole::Hint},
    {"CB_Ethernet_En_GAT", 434, TextRole::Hint},
};

// Asked when Cancel would drop changed entries.
inline constexpr int SlotLeaveUnsaved = 440;

} // namespace ruz
