// The pictures in an installed program folder, named by RUZ_INSTALLED_PROGRAM_DIR (set by
// install_check.sh after `cmake --install`).
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The flag pictures expected in the LANGUAGE folder, one for each language plus a default.
const char* const FlagNames[] = {"English", "Italiano", "Deutsch", "Français", "Español", "DefaultFlag"};

fs::path programDir() {
    const char* dir = std::getenv("RUZ_INSTALLED_PROGRAM_DIR");
    // An unset variable gives an empty path, which SetUp uses to skip every picture test.
    return dir != nullptr ? fs::path(dir) : fs::path();
}

fs::path flagPath(const std::string& name) {
    return programDir() / "LANGUAGE" / (name + ".bmp");
}

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads size bytes at offset as a little-endian number, starting from the last byte. Example: the
// bytes 30 00 00 00 give 48. bytes.at throws if the file is too short.
std::uint32_t little(const std::string& bytes, std::size_t offset, int size) {
    std::uint32_t value = 0;
    for (int k = size - 1; k >= 0; --k)
        value = (value << 8) | static_cast<std::uint8_t>(bytes.at(offset + static_cast<std::size_t>(k)));
    return value;
}

// The #rrggbb form, so colours compare as text and read plainly in failure messages.
std::string hex(const QColor& colour) {
    return colour.name().toStdString();
}

QImage load(const fs::path& path) {
    return QImage(QString::fromStdString(path.string()));
}

class PictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (programDir().empty())
            GTEST_SKIP() << "RUZ_INSTALLED_PROGRAM_DIR is not set; run through install_check.sh";
    }
};

TEST_F(PictureTest, FlagsAreUncompressed24BitBitmapsOf48By48) {
    // Each name is copied into a std::string for the path helpers.
    for (const std::string name : FlagNames) {
        SCOPED_TRACE(name);
        const std::string bytes = readAll(flagPath(name));
        // 54 bytes is the 14-byte file header plus the 40-byte info header read below.
        ASSERT_GE(bytes.size(), 54u);
        EXPECT_EQ(bytes.substr(0, 2), "BM");
        // The size stored in the header must equal the file's real size.
        EXPECT_EQ(little(bytes, 2, 4), bytes.size());
        const std::uint32_t pixelOffset = little(bytes, 10, 4);
        EXPECT_GE(little(bytes, 14, 4), 40u);                  // info header size
        EXPECT_EQ(little(bytes, 18, 4), 48u);                  // width
        EXPECT_EQ(little(bytes, 22, 4), 48u);                  // height, bottom-up
        EXPECT_EQ(little(bytes, 26, 2), 1u);                   // planes
        EXPECT_EQ(little(bytes, 28, 2), 24u);                  // bits per pixel
        EXPECT_EQ(little(bytes, 30, 4), 0u);                   // no compression
        // Each row is 48×3 = 144 bytes, already a multiple of four, so the pixels end exactly at
        // the end of the file.
        EXPECT_EQ(pixelOffset + 48u * 48u * 3u, bytes.size()); // 144-byte rows need no padding

        const QImage image = load(flagPath(name));
        // Qt must also be able to load the file at that size.
        EXPECT_EQ(image.size(), QSize(48, 48));
    }
}

// The options dialog masks out the colour of the bottom-left pixel; the flag itself must survive.
TEST_F(PictureTest, FlagsKeepTheirColoursWhenTheBackgroundIsMaskedOut) {
    using Is = std::function<bool(const QColor&)>;
    // Loose tests on channels from 0 to 255, so small shade differences in the pictures still
    // pass.
    const Is white = [](const QColor& c) { return c.red() > 200 && c.green() > 200 && c.blue() > 200; };
    const Is red = [](const QColor& c) { return c.red() > 150 && c.green() < 80 && c.blue() < 80; };
    const Is green = [](const QColor& c) { return c.green() > 100 && c.red() < 60 && c.blue() < 110; };
    const Is blue = [](const QColor& c) { return c.blue() > 120 && c.red() < 60 && c.green() < 80; };
    const Is black = [](const QColor& c) { return c.red() < 40 && c.green() < 40 && c.blue() < 40; };
    const Is yellow = [](const QColor& c) { return c.red() > 200 && c.green() > 150 && c.blue() < 60; };
    // Compares channels only, with no thresholds.
    const Is bluish = [](const QColor& c) { return c.blue() > c.red() && c.blue() > c.green(); };
    struct Sample {
        int x;
        int y;
        Is is;
    };
    struct Flag {
        const char* name;
        std::vector<Sample> samples;
    };
    // Sample points in image coordinates, with y counted from the top as QImage reads it.
    const Flag flags[] = {
        {"English", {{24, 24, red}, {10, 14, white}, {38, 34, white}, {24, 12, red}, {10, 24, red}}},
        {"Italiano", {{8, 24, green}, {24, 24, white}, {40, 24, red}}},
        {"Deutsch", {{24, 12, black}, {24, 24, red}, {24, 36, yellow}}},
        {"Français", {{8, 24, blue}, {24, 24, white}, {40, 24, red}}},
        {"Español", {{24, 12, red}, {24, 24, yellow}, {24, 36, red}}},
        {"DefaultFlag", {{24, 24, bluish}, {16, 30, bluish}}},
    };
    for (const Flag& flag : flags) {
        SCOPED_TRACE(flag.name);
        const QImage image = load(flagPath(flag.name));
        ASSERT_FALSE(image.isNull());
        // The bottom-left pixel, whose colour the options dialog masks out.
        const QColor masked = image.pixelColor(0, image.height() - 1);
        // The other three corners must share that colour, so masking it removes the whole
        // background.
        for (const QPoint corner : {QPoint(0, 0), QPoint(47, 0), QPoint(47, 47)})
            EXPECT_EQ(hex(image.pixelColor(corner)), hex(masked))
                << "the picture stands on a masked background";
        for (const Sample& sample : flag.samples) {
            const QColor colour = image.pixelColor(sample.x, sample.y);
            SCOPED_TRACE(testing::Message() << "at " << sample.x << "," << sample.y << ": " << hex(colour));
            // Each sample must differ from the masked colour, so that it stays visible.
            EXPECT_NE(hex(colour), hex(masked));
            EXPECT_TRUE(sample.is(colour));
        }
    }
}

TEST_F(PictureTest, EveryLanguageFileHasAFlagOfItsOwn) {
    int languages = 0;
    // The file name of each .lng without its extension must have a matching .bmp flag.
    for (const fs::directory_entry& entry : fs::directory_iterator(programDir() / "LANGUAGE")) {
        if (entry.path().extension() != ".lng")
            continue;
        ++languages;
        EXPECT_TRUE(fs::is_regular_file(flagPath(entry.path().stem().string()))) << entry.path();
    }
    // At least one language file is required, so an empty folder cannot pass.
    EXPECT_GE(languages, 1);
}

TEST_F(PictureTest, LauncherIconIs64By64WithTransparentCorners) {
    const QImage icon = load(programDir() / "ruzovuredu.png");
    ASSERT_EQ(icon.size(), QSize(64, 64));
    // The icon needs an alpha channel. Its corners must be fully transparent and the sampled point
    // near the top fully opaque.
    ASSERT_TRUE(icon.hasAlphaChannel());
    for (const QPoint corner : {QPoint(0, 0), QPoint(63, 0), QPoint(0, 63), QPoint(63, 63)})
        EXPECT_EQ(icon.pixelColor(corner).alpha(), 0);
    EXPECT_EQ(icon.pixelColor(32, 10).alpha(), 255);
    EXPECT_TRUE(icon.pixelColor(32, 10).blue() > icon.pixelColor(32, 10).red()); // the mark's blue square
}

} // namespace
