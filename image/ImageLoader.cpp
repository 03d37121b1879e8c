/*
 * Turns the communication settings read from a project's XML file into the configuration image
 * record. LoadImageFromProject reads the XML and hands the parsed settings to ApplyCommSettings.
 * ApplyCommSettings converts the baud codes through BaudRateForCode and copies each address byte
 * through CopyAddress and IntegerOrDefault. Each of the three address tables names the four byte
 * texts of one address, in the order the record's four bytes are filled.
 */
#include "image/ImageLoader.h"

#include "comm/CommSettings.h"
#include "platform/FileSystem.h"
#include "platform/IntegerText.h"
#include "platform/Xml.h"

#include <array>

namespace ruz {
namespace {

// Indexed by baud code, so a rate's position in the list is its code.
constexpr std::array<std::uint32_t, BaudListTexts.size()> BaudRates{1200,  2400,  4800,  9600,
                                                                    19200, 38400, 57600, 115200};

using AddressTexts = std::array<std::string CommSettings::*, 4>;
constexpr AddressTexts IpTexts{&CommSettings::Ethernet_IP1, &CommSettings::Ethernet_IP2,
                               &CommSettings::Ethernet_IP3, &CommSettings::Ethernet_IP4};
constexpr AddressTexts MaskTexts{&CommSettings::Ethernet_SM1, &CommSettings::Ethernet_SM2,
                                 &CommSettings::Ethernet_SM3, &CommSettings::Ethernet_SM4};
constexpr AddressTexts GatewayTexts{&CommSettings::Ethernet_GAT1, &CommSettings::Ethernet_GAT2,
                                    &CommSettings::Ethernet_GAT3, &CommSettings::Ethernet_GAT4};

// The defaults of the settings file are valid integers, so they serve as the fallbacks.
std::int32_t IntegerOrDefault(const CommSettings& settings, std::string CommSettings::*text) {
    if (const auto value = ParseIntegerText(settings.*text))
        return *value;
    // Falls back to the same member of a default-constructed settings record, and to 0 if even
    // that text does not parse.
    return ParseIntegerText(CommSettings{}.*text).value_or(0);
}

void CopyAddress(const CommSettings& settings, const AddressTexts& texts,
                 std::array<std::uint8_t, 4>& bytes) {
    // A text such as "300" becomes 300 and then byte 44, since only the low 8 bits are kept.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(IntegerOrDefault(settings, texts[i])); // low 8 bits
}

} // namespace

std::uint32_t BaudRateForCode(std::int32_t code) {
    // Negative codes and codes at or past the end of the list take 9600 instead of reading outside
    // the list.
    if (code < 0 || static_cast<std::size_t>(code) >= BaudRates.size())
        return 9600;
    return BaudRates[static_cast<std::size_t>(code)];
}

void ApplyCommSettings(const CommSettings& settings, ConfigurationImage& image) {
    image.RS232_Baud = BaudRateForCode(settings.RS232_Baud);
    image.RS232_Parity = static_cast<std::uint16_t>(settings.RS232_Parity); // low 16 bits
    image.RS422_Baud = BaudRateForCode(settings.RS422_Baud);
    image.RS422_Parity = static_cast<std::uint16_t>(settings.RS422_Parity);
    CopyAddress(settings, IpTexts, image.Ethernet_IP);
    CopyAddress(settings, MaskTexts, image.Ethernet_SM);
    CopyAddress(settings, GatewayTexts, image.Ethernet_GAT);
    // Runs after the gateway bytes are copied, so a disabled gateway always ends as four 255
    // bytes, whatever its texts hold.
    if (!settings.Ethernet_En_GAT)
        image.Ethernet_GAT.fill(255);
}

Result<void> LoadImageFromProject(ConfigurationImage& image, const FileSystem& fs,
                                  const std::string& confFile) {
    if (!fs.exists(confFile))
        return {};
    XmlDocument doc;
    if (Result<void> loaded = LoadXmlFile(fs, confFile, doc); !loaded)
        return loaded;
    ApplyCommSettings(ReadCommSettings(doc), image);
    return {};
}

} // namespace ruz
