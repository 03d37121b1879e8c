/*
 * Tests ForEachTextLine, which picks the encoding from a leading byte-order mark (UTF-8, UTF-16
 * little or big endian, otherwise Windows-1252) and hands out UTF-8 lines, and ParseLanguageFile,
 * which is built on it. DecodeText joins the lines so whole outputs can be compared, and Utf16
 * builds marked input. The error cases pin the exact messages, whose byte offsets count from the
 * start of the file, mark included.
 */
#include "lang/LanguageTable.h"
#include "lang/TextDecoding.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace ruz {
namespace {

using namespace std::string_literals;

// Writes the mark that matches the byte order, then each code unit high byte first for big endian.
// A character beyond U+FFFF is already two surrogate units in the u16string.
std::string Utf16(std::u16string_view text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

// The decoded lines, each followed by "\n".
Result<std::string> DecodeText(std::string_view bytes) {
    // The line number is ignored, and every line, the last included, gets "\n", so input "x" gives
    // "x\n".
    std::string text;
    const Result<void> decoded =
        ForEachTextLine(bytes, [&](std::string_view line, int) { text.append(line).push_back('\n'); });
    // The decoder's message is passed on unchanged, so the error tests can compare it word for
    // word.
    if (!decoded)
        return Error{decoded.error()};
    return text;
}

// The same text, including a character outside the 16-bit range, must come out as identical UTF-8
// from each of the three marked encodings.
TEST(TextDecoding, eachEncodingGivesTheSameUtf8) {
    const std::string expected = "Gr\xC3\xBC\xC3\x9F\x65 \xF0\x9F\x98\x80"; // "Grüße 😀"
    const std::u16string_view utf16 = u"Gr\u00FC\u00DFe \U0001F600";
    for (const std::string& bytes : {"\xEF\xBB\xBF" + expected, Utf16(utf16, false), Utf16(utf16, true)}) {
        const Result<std::string> decoded = DecodeText(bytes);
        ASSERT_TRUE(decoded.ok()) << decoded.error();
        EXPECT_EQ(decoded.value(), expected + "\n");
    }
}

// Without a mark each byte becomes exactly one character, and the undefined byte keeps its own
// code point.
TEST(TextDecoding, bytesWithoutMarkAreWindows1252) {
    // € é ¶, the undefined 0x81 as U+0081, Ÿ, and UTF-8 bytes read as two Windows-1252 characters.
    const Result<std::string> decoded = DecodeText("\x80\xE9\xB6\x81\x9F\xC3\xA9");
    ASSERT_TRUE(decoded.ok());
    EXPECT_EQ(decoded.value(), "\xE2\x82\xAC\xC3\xA9\xC2\xB6\xC2\x81\xC5\xB8\xC3\x83\xC2\xA9\n");
}

struct BadCase {
    std::string name;
    std::string bytes;
    std::string error;
};

void PrintTo(const BadCase& c, std::ostream* out) {
    *out << c.name;
}

class TextDecodingErrorTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(TextDecodingErrorTest, failsWithTheReason) {
    const Result<std::string> decoded = DecodeText(GetParam().bytes);
    ASSERT_FALSE(decoded.ok());
    EXPECT_EQ(decoded.error(), GetParam().error);
}

// Worked offsets: in utf8Truncated the mark fills bytes 0 to 2 and "ok" bytes 3 and 4, so the lead
// byte at 5 lacks its continuation. In utf16SurrogateOnLaterLine the mark is 0 to 1, "x" 2 to 3
// and the line feed 4 to 5, so the lone low surrogate is at 6: offsets keep counting across lines.
INSTANTIATE_TEST_SUITE_P(
    Malformed, TextDecodingErrorTest,
    ::testing::Values(
        BadCase{"utf8Truncated", "\xEF\xBB\xBFok\xC3"s, "invalid UTF-8 at byte 5"},
        BadCase{"utf8Overlong", "\xEF\xBB\xBF\xC0\x80"s, "invalid UTF-8 at byte 3"},
        BadCase{"utf8Surrogate", "\xEF\xBB\xBF\xED\xA0\x80"s, "invalid UTF-8 at byte 3"},
        BadCase{"utf8BeyondUnicode", "\xEF\xBB\xBF\xF4\x90\x80\x80"s, "invalid UTF-8 at byte 3"},
        BadCase{"utf8Windows1252Byte", "\xEF\xBB\xBFx\xE9y"s, "invalid UTF-8 at byte 4"},
        BadCase{"utf16LeOdd", "\xFF\xFES\x00T"s, "UTF-16 text with an odd number of bytes"},
        BadCase{"utf16BeOdd", "\xFE\xFF\x00"s, "UTF-16 text with an odd number of bytes"},
        BadCase{"utf16HighAtEnd", "\xFF\xFEx\x00\x3D\xD8"s, "unpaired UTF-16 surrogate at byte 4"},
        BadCase{"utf16HighThenLetter", "\xFE\xFF\xD8\x3D\x00x"s, "unpaired UTF-16 surrogate at byte 2"},
        BadCase{"utf16LoneLow", "\xFE\xFF\xDE\x00"s, "unpaired UTF-16 surrogate at byte 2"},
        BadCase{"utf16SurrogateOnLaterLine", "\xFF\xFEx\x00\n\x00\x00\xDC"s,
                "unpaired UTF-16 surrogate at byte 6"}),
    [](const auto& test) { return test.param.name; });

TEST(LanguageFileEncoding, pilcrowAndMixedLineEndsWorkInEveryEncoding) {
    const std::u16string_view text = u"STR306 = \u00B6 / \u00B6\r\nSTR12 = Caf\u00E9\rSTR13 = \u20AC\nx";
    const std::map<int, std::string> expected = {{12, "Caf\xC3\xA9"}, {13, "\xE2\x82\xAC"}, {306, " / "}};
    const std::string files[] = {
        "STR306 = \xB6 / \xB6\r\nSTR12 = Caf\xE9\rSTR13 = \x80\nx",
        "\xEF\xBB\xBFSTR306 = \xC2\xB6 / \xC2\xB6\r\nSTR12 = Caf\xC3\xA9\rSTR13 = \xE2\x82\xAC\nx",
        Utf16(text, false),
        Utf16(text, true),
    };
    for (const std::string& bytes : files) {
        const Result<LanguageFileReport> report = ParseLanguageFile(bytes, 800);
        ASSERT_TRUE(report.ok()) << report.error();
        EXPECT_EQ(report.value().slots, expected);
        ASSERT_EQ(report.value().skipped.size(), 1u);
        EXPECT_EQ(report.value().skipped[0].line, 4);
    }
}

} // namespace
} // namespace ruz
