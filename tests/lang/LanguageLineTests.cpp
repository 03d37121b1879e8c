/*
 * Checks line by line how ParseLanguageFile turns a language file into slot texts and skipped-line
 * reasons. Each case is one line framed by a UTF-8 mark and CRLF, parsed with 800 slots. A line
 * needs a case-sensitive STR, a slot number within range, and a first "=" that separates it from
 * the text. The text is trimmed of blanks and tabs, is cut at "/#/", and keeps inner blanks
 * between pilcrows. Later tests check that a later line wins, that line numbers survive every
 * newline style, and that the range follows the slot count.
 */
#include "lang/LanguageTable.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace ruz {
namespace {

// The pilcrow in UTF-8, which bounds a text so that its leading and trailing blanks survive.
constexpr const char* Pilcrow = "\xC2\xB6";
// Prepended to every case line so that each rule is also checked after a byte-order mark.
const std::string Utf8Mark = "\xEF\xBB\xBF";

// One line of a UTF-8 file and what it does: the slot it sets, or the reason it is skipped.
struct LineCase {
    // Becomes the instance's test name.
    std::string name;
    std::string line;
    std::map<int, std::string> slots;
    // Holds the expected reason for the single skipped line.
    std::string reason; // empty: not reported
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const LineCase& c, std::ostream* out) {
    *out << c.name;
}

class LanguageLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LanguageLineTest, setsTheSlotOrReportsWhyNot) {
    const LineCase& c = GetParam();
    const Result<LanguageFileReport> report = ParseLanguageFile(Utf8Mark + c.line + "\r\n", 800);
    ASSERT_TRUE(report.ok()) << report.error();
    EXPECT_EQ(report.value().slots, c.slots);
    if (c.reason.empty()) {
        EXPECT_TRUE(report.value().skipped.empty());
    } else {
        ASSERT_EQ(report.value().skipped.size(), 1u);
        EXPECT_EQ(report.value().skipped[0].line, 1);
        EXPECT_EQ(report.value().reasonOf(report.value().skipped[0]), c.reason);
    }
}

// A std::string, so "literal" + P concatenates; adding the const char* Pilcrow to a literal would
// not compile.
const std::string P = Pilcrow;
const char* NotText = "not a text line (does not start with STR)";
const char* NoEquals = "no \"=\" after the slot number";
const char* NotInteger = "slot number is not an integer";
const char* OutOfRange = "slot number out of range (0 to 799)";

INSTANTIATE_TEST_SUITE_P(
    Rules, LanguageLineTest,
    ::testing::Values(
        LineCase{"usualForm", "STR12 = Hello", {{12, "Hello"}}, ""},
        LineCase{"noBlanksAroundEquals", "STR12=Hello", {{12, "Hello"}}, ""},
        LineCase{"blanksAndTabsAround", " \t STR12 \t=\t Hello \t ", {{12, "Hello"}}, ""},
        LineCase{"signedSlot", "STR+7 = x", {{7, "x"}}, ""},
        LineCase{"lastSlot", "STR799 = Last", {{799, "Last"}}, ""},
        LineCase{"furtherEqualsBelongToText", "STR12 = a = b", {{12, "a = b"}}, ""},
        LineCase{"commentCut", "STR12 = Hello /#/ translated by hand", {{12, "Hello"}}, ""},
        LineCase{"pilcrowsKeepBlanks", "STR306 = " + P + " / " + P, {{306, " / "}}, ""},
        LineCase{"pilcrowsKeepTrailingBlank",
                 "STR9 = " + P + "None Configuration Opened " + P,
                 {{9, "None Configuration Opened "}},
                 ""},
        LineCase{"pilcrowBeforeComment", "STR5 = " + P + " x " + P + " /#/ note", {{5, " x "}}, ""},
        LineCase{"twoPilcrowsGiveEmpty", "STR12 = " + P + P, {{12, ""}}, ""},
        LineCase{"onePilcrowGivesEmpty", "STR12 = " + P, {{12, ""}}, ""},
        LineCase{"pilcrowInsideCuts", "STR12 = abc" + P + "def", {{12, "abc"}}, ""},
        LineCase{"noBreakSpaceIsNotTrimmed", "STR12 = \xC2\xA0x\xC2\xA0", {{12, "\xC2\xA0x\xC2\xA0"}}, ""},
        LineCase{"blankLine", " \t ", {}, ""}, LineCase{"lowerCase", "str12 = Hello", {}, NotText},
        LineCase{"headerLine", "[Deutsch]", {}, NotText}, LineCase{"noEquals", "STR12 Hello", {}, NoEquals},
        LineCase{"noNumber", "STR = Hello", {}, NotInteger},
        LineCase{"notANumber", "STRx = Hello", {}, NotInteger},
        LineCase{"blankInsideNumber", "STR1 2 = Hello", {}, NotInteger},
        LineCase{"hexNumber", "STR0x1 = Hello", {}, NotInteger},
        LineCase{"beyond32Bits", "STR4294967308 = Hello", {}, NotInteger},
        LineCase{"slot800", "STR800 = Hello", {}, OutOfRange},
        LineCase{"negativeSlot", "STR-1 = Hello", {}, OutOfRange},
        LineCase{"emptyText", "STR12 =   ", {}, "empty text"},
        LineCase{"onlyComment", "STR12 = /#/ to do", {}, "empty text after the comment"}),
    [](const auto& test) { return test.param.name; });

TEST(LanguageFile, laterLineWinsAndSkippedLinesKeepTheirNumbers) {
    const Result<LanguageFileReport> report =
        ParseLanguageFile("; header\n\nSTR12 = First\nSTR3 = Three\r\nSTR12 = Second\rSTR12 =\n", 800);
    ASSERT_TRUE(report.ok()) << report.error();
    EXPECT_EQ(report.value().slots, (std::map<int, std::string>{{3, "Three"}, {12, "Second"}}));
    ASSERT_EQ(report.value().skipped.size(), 2u);
    EXPECT_EQ(report.value().skipped[0].line, 1);
    EXPECT_EQ(report.value().skipped[1].line, 6);
    EXPECT_EQ(report.value().reasonOf(report.value().skipped[1]), "empty text");
}

// With 10 slots, STR10 is out of range and the message says 0 to 9.
TEST(LanguageFile, rangeFollowsTheSlotCount) {
    const Result<LanguageFileReport> report = ParseLanguageFile("STR9 = x\nSTR10 = y", 10);
    ASSERT_TRUE(report.ok());
    EXPECT_EQ(report.value().slots, (std::map<int, std::string>{{9, "x"}}));
    ASSERT_EQ(report.value().skipped.size(), 1u);
    EXPECT_EQ(report.value().reasonOf(report.value().skipped[0]), "slot number out of range (0 to 9)");
}

} // namespace
} // namespace ruz
