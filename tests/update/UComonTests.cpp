/*
 * Tests how update code reads IPv4 address text. SplitIpAddress checks a text and hands back its
 * four parts, trimmed but otherwise as written. CanonicalIpAddress gives one spelling of the
 * address, from a whole text or from four separate fields, or an error quoting the text.
 */
#include "update/UComon.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace ruz {
namespace {

TEST(SplitIpAddress, acceptsFourTrimmedBytesAndRejectsEverythingElse) {
    struct Case {
        std::string text;
        bool valid;
        std::array<std::string, 4> parts; // checked only for valid texts
    };
    // Blanks, tabs, CR and LF around each number are trimmed, and leading zeros stay in the parts.
    // Refused are wrong part counts, empty parts, values past 255, signs, letters, trailing text,
    // an overlong number and a text without dots.
    const Case cases[] = {
        {"192.168.2.205", true, {"192", "168", "2", "205"}},
        {" 10 . 0 .\t1 . 7 \r\n", true, {"10", "0", "1", "7"}},
        {"0.0.0.0", true, {"0", "0", "0", "0"}},
        {"255.255.255.255", true, {"255", "255", "255", "255"}},
        {"007.1.1.1", true, {"007", "1", "1", "1"}},
        {"192.168.2", false, {}},
        {"192.168.2.256", false, {}},
        {"192.168..205", false, {}},
        {"1.2.3.4.5", false, {}},
        {"-1.2.3.4", false, {}},
        {"+1.2.3.4", false, {}},
        {"a.b.c.d", false, {}},
        {"1.2.3.4x", false, {}},
        {"99999999999.1.1.1", false, {}},
        {"", false, {}},
        {"192168002205", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::array<std::string, 4> parts;
        // Parts are compared only for valid texts; what a refused text leaves in them is not
        // checked.
        EXPECT_EQ(SplitIpAddress(c.text, parts[0], parts[1], parts[2], parts[3]), c.valid);
        if (c.valid) {
            EXPECT_EQ(parts, c.parts);
        }
    }
}

// Everything downstream gets one spelling of the address: no reader can take "010" for octal 8.
TEST(CanonicalIpAddress, dropsBlanksAndLeadingZerosAndRefusesWhatSplitIpAddressRefuses) {
    struct Case {
        std::string text;
        std::string canonical; // empty: refused
    };
    // Leading zeros are dropped, so 0255 reads as 255, while a hex spelling such as 0x7f is
    // refused.
    for (const Case& c : std::vector<Case>{
             {"127.000.000.001", "127.0.0.1"},
             {" 010 . 0 .\t1 . 7 \r\n", "10.0.1.7"},
             {"0.0.0.0", "0.0.0.0"},
             {"255.255.255.255", "255.255.255.255"},
             {"0255.1.1.1", "255.1.1.1"},
             {"1.2.3", ""},
             {"1.2.3.256", ""},
             {"1.2.3.4.5", ""},
             {"0x7f.0.0.1", ""},
         }) {
        SCOPED_TRACE(c.text);
        const Result<std::string> canonical = CanonicalIpAddress(c.text);
        // The error quotes the text as given, inside double quotes.
        EXPECT_EQ(canonical.ok(), !c.canonical.empty());
        if (canonical)
            EXPECT_EQ(canonical.value(), c.canonical);
        else
            EXPECT_EQ(canonical.error(), "\"" + c.text +
                                             "\" is not an IPv4 address: four numbers from 0 to 255 "
                                             "separated by dots are needed.");
    }
}

// The four fields are joined with dots and read as one text, so blanks and leading zeros inside a
// field are handled as in a whole address.
TEST(CanonicalIpAddress, fromTheFourFields) {
    EXPECT_EQ(CanonicalIpAddress({"127", "000", "000", " 1"}).value(), "127.0.0.1");
    EXPECT_EQ(CanonicalIpAddress({"192", "168", "002", "205 "}).value(), "192.168.2.205");
    // A dot pasted into a field makes five parts, and an empty field an empty part.
    EXPECT_EQ(
        CanonicalIpAddress({"1.2", "3", "4", "5"}).error(),
        "\"1.2.3.4.5\" is not an IPv4 address: four numbers from 0 to 255 separated by dots are needed.");
    // An empty field leaves an empty part between two dots, which is refused.
    EXPECT_FALSE(CanonicalIpAddress({"1", "", "3", "4"}).ok());
}

} // namespace
} // namespace ruz
