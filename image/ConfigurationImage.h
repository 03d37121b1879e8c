#pragma once

#include <array>
#include <cstdint>

namespace ruz {

// The device's parameter record, members in image order, each starting at its default. A field
// named Par_NNNN is a fixed value that begins at byte NNNN of the image; the layout table in
// image/ImageFields.h is what serialises it.
struct ConfigurationImage {
    std::uint32_t Par_0000 = 250000;
    std::uint32_t Par_0004 = 0;
    std::uint32_t Par_0008 = 0;
    std::uint32_t Par_0012 = 9600;
    std::uint16_t Par_0016 = 8;
    std::uint16_t Par_0018 = 0;
    std::uint32_t Par_0020 = 1;
    std::uint32_t Par_0024 = 1;
    std::uint32_t Par_0028 = 0;
    std::uint32_t Par_0032 = 0;
    std::uint32_t Par_0036 = 0;
    std::array<std::uint8_t, 4> Ethernet_IP{192, 168, 2, 205};
    std::array<std::uint8_t, 4> Ethernet_SM{255, 255, 255, 0};
    std::array<std::uint8_t, 4> Ethernet_GAT{255, 255, 255, 255};
    std::uint16_t Par_0052 = 10000;
    std::uint16_t Par_0054 = 10001;
    std::uint16_t Par_0056 = 10001;
    std::uint16_t Par_0058 = 0;
    std::uint32_t RS232_Baud = 9600;
    std::uint16_t Par_0064 = 8;
    std::uint16_t RS232_Parity = 0;
    std::uint32_t Par_0068 = 1;
    std::uint32_t Par_0072 = 0;
    std::uint32_t Par_0076 = 0;
    std::array<std::uint8_t, 16> Par_0080{};
    std::array<std::uint8_t, 4> Par_0096{};
    std::array<std::uint8_t, 4> Par_0100{};
    std::uint16_t Par_0104 = 0;
    std::uint16_t Par_0106 = 0;
    std::array<std::uint32_t, 5> Par_0108{};
    std::array<std::uint8_t, 4> Par_0128{};
    std::array<std::uint32_t, 31> Par_0132{};
    std::array<std::uint8_t, 4> Par_0256{};
    std::array<std::uint32_t, 10> Par_0260{};
    std::uint32_t RS422_Baud = 9600;
    std::uint16_t Par_0304 = 8;
    std::uint16_t RS422_Parity = 0;
    std::uint32_t Par_0308 = 1;
    std::uint16_t Par_0312 = 0;
    std::uint16_t Par_0314 = 0;
    std::uint32_t Par_0316 = 0;
    std::array<std::uint8_t, 4> Par_0320{};
    std::array<std::uint8_t, 4> Par_0324{};
    std::array<std::uint8_t, 4> Par_0328{};
    std::array<std::uint32_t, 4> Par_0332{};
    std::uint16_t Par_0348 = 13;
    std::uint16_t Par_0350 = 1024;
    std::uint32_t Par_0352 = 0;
    std::uint32_t Par_0356 = 1;
    std::uint32_t Par_0360 = 1;
    std::uint32_t Par_0364 = 0;
    std::uint32_t Par_0368 = 0;
    std::uint32_t Par_0372 = 0xFFFFFFFF;
    std::array<std::uint32_t, 384> Par_0376{};
    std::array<std::uint8_t, 128> Par_1912{};
    std::uint32_t Par_2040 = 0;
    std::uint32_t Image_Sum = 0;

    bool operator==(const ConfigurationImage&) const = default;
};

// Every field back to its default, Image_Sum included.
void InitImageDefaults(ConfigurationImage& image);

} // namespace ruz
