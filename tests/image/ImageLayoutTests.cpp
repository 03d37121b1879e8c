/*
 * Checks the byte layout that BuildImage writes. Fields visited by ForEachImageField must lie back
 * to back from offset 0 to ImageSize. The default record must give known bytes and checksum 4436,
 * and applied communication settings must give 3640. BuildImage must write at any start offset
 * without touching its neighbours, must refuse a buffer too small without writing, and DecodeImage
 * must return the record that was built.
 */
#include "comm/CommSettings.h"
#include "image/ImageBytes.h"
#include "image/ImageFields.h"
#include "image/ImageLoader.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace ruz {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The record is taken by value because BuildImage sets its Image_Sum.
Bytes Build(ConfigurationImage image) {
    Bytes buffer(ImageSize);
    BuildImage(image, 0, buffer);
    return buffer;
}

Bytes Slice(const Bytes& bytes, std::size_t from, std::size_t to) {
    // The range is inclusive of both ends: Slice(b, 0, 27) gives 28 bytes.
    return {&bytes[from], &bytes[to + 1]};
}

TEST(ImageLayout, EveryFieldStartsAtItsDocumentedOffset) {
    const std::map<std::string_view, std::size_t> named = {
        {"Ethernet_IP", 40},  {"Ethernet_SM", 44}, {"Ethernet_GAT", 48},  {"RS232_Baud", 60},
        {"RS232_Parity", 66}, {"RS422_Baud", 300}, {"RS422_Parity", 306}, {"Image_Sum", 2044}};
    std::size_t offset = 0;
    // Each field must start where the previous one ended, so the running sum of sizes is its
    // expected offset.
    ForEachImageField([&](const auto& field) {
        // Fixed fields carry their offset in their name: Par_0052 begins at byte 52.
        const std::size_t expected = field.name.starts_with("Par_")
                                         ? std::stoul(std::string(field.name.substr(4)))
                                         : named.at(field.name);
        EXPECT_EQ(offset, expected) << field.name;
        offset += field.size;
    });
    // The fields must cover the image exactly, with no gap at the end.
    EXPECT_EQ(offset, ImageSize);
}

TEST(ImageLayout, DefaultRecordGivesTheDocumentedBytesAndSum4436) {
    ConfigurationImage image;
    Bytes bytes(ImageSize);

    EXPECT_EQ(BuildImage(image, 0, bytes), ImageSize);

    EXPECT_EQ(Slice(bytes, 0, 27), (Bytes{0x90, 0xD0, 0x03, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x25,
                                          0,    0,    0x08, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0,    0}));
    EXPECT_EQ(Slice(bytes, 40, 59), (Bytes{0xC0, 0xA8, 0x02, 0xCD, 0xFF, 0xFF, 0xFF, 0x00, 0xFF, 0xFF,
                                           0xFF, 0xFF, 0x10, 0x27, 0x11, 0x27, 0x11, 0x27, 0x00, 0x00}));
    EXPECT_EQ(Slice(bytes, 372, 375), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
    // Little-endian 0x54 0x11 is 0x1154, which is 4436.
    EXPECT_EQ(Slice(bytes, 2044, 2047), (Bytes{0x54, 0x11, 0x00, 0x00}));
    EXPECT_EQ(image.Image_Sum, 4436u);
}

TEST(ImageLayout, DefaultSettingsWithGatewayGiveSum3640) {
    CommSettings settings;
    settings.Ethernet_En_GAT = true;
    ConfigurationImage image;
    ApplyCommSettings(settings, image);

    const Bytes bytes = Build(image);

    // Little-endian 0x01C200 is 115200, the fallback baud rate, for both RS232 and RS422.
    EXPECT_EQ(Slice(bytes, 60, 63), (Bytes{0x00, 0xC2, 0x01, 0x00}));
    EXPECT_EQ(Slice(bytes, 300, 303), (Bytes{0x00, 0xC2, 0x01, 0x00}));
    EXPECT_EQ(Slice(bytes, 40, 51),
              (Bytes{0xC0, 0xA8, 0x00, 0x0A, 0xFF, 0xFF, 0xFF, 0x00, 0xC0, 0xA8, 0x00, 0x01}));
    // 0x0E38 is 3640.
    EXPECT_EQ(Slice(bytes, 2044, 2047), (Bytes{0x38, 0x0E, 0x00, 0x00}));
}

// The image is built at offset 5 in a buffer filled with 0xAA. The bytes must match the offset-0
// build, and the bytes just before and after must remain 0xAA.
TEST(ImageLayout, FieldValuesAloneDecideTheBytesAtAnyStart) {
    ConfigurationImage image;
    image.RS422_Parity = 2;
    const Bytes atZero = Build(image);
    Bytes buffer(ImageSize + 10, 0xAA);

    // The return value is the offset just past the image.
    EXPECT_EQ(BuildImage(image, 5, buffer), 5 + ImageSize);

    EXPECT_EQ(Bytes(buffer.begin() + 5, buffer.begin() + 5 + ImageSize), atZero);
    EXPECT_EQ(buffer[4], 0xAA);
    EXPECT_EQ(buffer[5 + ImageSize], 0xAA);
    // Parity 2 adds exactly 2 to the default sum.
    EXPECT_EQ(image.Image_Sum, 4436u + 2);
}

// Start 4 plus 2048 exceeds the 2051-byte buffer, so BuildImage throws before writing anything.
TEST(ImageLayout, ImageThatDoesNotFitIsRefusedWithoutWriting) {
    ConfigurationImage image;
    Bytes buffer(ImageSize + 3, 0xAA);

    EXPECT_THROW(BuildImage(image, 4, buffer), std::out_of_range);
    EXPECT_EQ(buffer, Bytes(ImageSize + 3, 0xAA));
}

TEST(ImageLayout, DecodingGivesBackTheRecordItWasBuiltFrom) {
    ConfigurationImage image;
    image.Par_0000 = 0x01020304;
    image.Par_0016 = 0xBEEF;
    image.Ethernet_GAT = {10, 0, 0, 254};
    image.Par_0376[383] = 0xCAFEF00D;
    image.Par_1912[0] = 7;
    Bytes bytes(ImageSize);
    // The comparison below includes Image_Sum, so the decoded checksum must match the one
    // BuildImage stored.
    BuildImage(image, 0, bytes); // also sets image.Image_Sum

    EXPECT_EQ(DecodeImage(std::span<const std::uint8_t, ImageSize>(bytes.data(), ImageSize)), image);
}

} // namespace
} // namespace ruz
