#pragma once

#include "platform/Result.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace ruz {

class FileSystem;
class XmlDocument;

// The values of one ParGen.xml; each field is named after its element and starts at its default.
// Codes are positions in the dialog's lists (-1: nothing selected); byte texts are kept exactly as
// typed, since the file holds what the user entered, not a number.
struct CommSettings {
    std::int32_t RS232_Baud = 7;
    std::int32_t RS232_Parity = 0;
    std::int32_t RS422_Baud = 7;
    std::int32_t RS422_Parity = 0;
    std::string Ethernet_IP1 = "192";
    std::string Ethernet_IP2 = "168";
    std::string Ethernet_IP3 = "0";
    std::string Ethernet_IP4 = "10";
    std::string Ethernet_SM1 = "255";
    std::string Ethernet_SM2 = "255";
    std::string Ethernet_SM3 = "255";
    std::string Ethernet_SM4 = "0";
    std::string Ethernet_GAT1 = "192";
    std::string Ethernet_GAT2 = "168";
    std::string Ethernet_GAT3 = "0";
    std::string Ethernet_GAT4 = "1";
    bool Ethernet_En_GAT = false;

    bool operator==(const CommSettings&) const = default;
};

// The dialog's lists; a code is the position of its text.
inline constexpr std::array<std::string_view, 8> BaudListTexts{"1200",  "2400",  "4800",  "9600",
                                                               "19200", "38400", "57600", "115200"};
inline constexpr std::array<std::string_view, 3> ParityListTexts{"NONE", "ODD", "EVEN"};

// The seventeen value elements, in file order: the four codes, the twelve byte texts, the flag.
struct CodeElement {
    std::string_view name;
    std::int32_t CommSettings::*member;
    std::span<const std::string_view> list; // the texts the code selects from
};
struct ByteTextElement {
    std::string_view name;
    std::string CommSettings::*member;
};

inline constexpr std::array<CodeElement, 4> CodeElements{{
    {"RS232_Baud", &CommSettings::RS232_Baud, BaudListTexts},
    {"RS232_Parity", &CommSettings::RS232_Parity, ParityListTexts},
    {"RS422_Baud", &CommSettings::RS422_Baud, BaudListTexts},
    {"RS422_Parity", &CommSettings::RS422_Parity, ParityListTexts},
}};

inline constexpr std::array<ByteTextElement, 12> ByteTextElements{{
    {"Ethernet_IP1", &CommSettings::Ethernet_IP1},
    {"Ethernet_IP2", &CommSettings::Ethernet_IP2},
    {"Ethernet_IP3", &CommSettings::Ethernet_IP3},
    {"Ethernet_IP4", &CommSettings::Ethernet_IP4},
    {"Ethernet_SM1", &CommSettings::Ethernet_SM1},
    {"Ethernet_SM2", &CommSettings::Ethernet_SM2},
    {"Ethernet_SM3", &CommSettings::Ethernet_SM3},
    {"Ethernet_SM4", &CommSettings::Ethernet_SM4},
    {"Ethernet_GAT1", &CommSettings::Ethernet_GAT1},
    {"Ethernet_GAT2", &CommSettings::Ethernet_GAT2},
    {"Ethernet_GAT3", &CommSettings::Ethernet_GAT3},
    {"Ethernet_GAT4", &CommSettings::Ethernet_GAT4},
}};

inline constexpr std::string_view GatewayFlagElement = "Ethernet_En_GAT";
inline constexpr std::string_view SettingsRootElement = "Par_Gen";
inline constexpr std::string_view SettingsVersionComment = "SW_VERSION = 1.002";

// Reads every value on its own from the document's first top-level node, whatever its name; a
// value whose element is missing or holds no single piece of text takes its default.
CommSettings ReadCommSettings(const XmlDocument& doc);

// Replaces the document's content with the settings document: Par_Gen, then the version comment.
void BuildCommSettings(const CommSettings& settings, XmlDocument& doc);

// No file gives the defaults. Fails when the file exists but cannot be read or is not well-formed;
// the parser's message names the file, line and column.
Result<CommSettings> LoadCommSettings(const FileSystem& fs, const std::string& path);

// Writes the whole document, replacing any earlier file atomically. Validates nothing.
Result<void> SaveCommSettings(FileSystem& fs, const std::string& path, const CommSettings& settings);

} // namespace ruz
