/*
 * Runs the lang-check command on .lng files and checks both output forms. JSON gives the final
 * slots by number and the skipped lines with their reasons. Text gives one quoted line per slot,
 * one line per skip, and a summary. Exit codes are 0 on success, 1 when the file cannot be read or
 * decoded, with a one-line error naming it, and 2 for usage errors. JsonString's escaping is
 * tested as well.
 */
#include "cli/Json.h"
#include "cli/LangCheck.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace ruz::cli {
namespace {

struct CheckRun {
    int code = 0;
    std::string out, err;
};

CheckRun LangCheck(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = RunLangCheck(args, out, err);
    return {code, out.str(), err.str()};
}

TEST(LangCheck, jsonListsFinalSlotsInNumericOrderAndSkippedLines) {
    test::TempDir dir;
    // The file's single bytes are converted to UTF-8. STR9 appears twice and the later one wins.
    // STR800 is out of range.
    const std::string file =
        dir.write("Deutsch.lng", "; Deutsch\r\nSTR100 = Neu\r\nSTR12 = \"A\"\\B\t\xB6 x \xB6\r\n"
                                 "STR9 = Hallo\r\nSTR9 = Tsch\xFC\x73s\r\nSTR800 = zu weit\r\n");
    const CheckRun run = LangCheck({"--json", file});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              "{\"slots\": {\"9\": \"Tsch\xC3\xBCss\", \"12\": \"\\\"A\\\"\\\\B\\u0009\", \"100\": \"Neu\"}, "
              "\"skipped\": [{\"line\": 1, \"reason\": \"not a text line (does not start with STR)\"}, "
              "{\"line\": 6, \"reason\": \"slot number out of range (0 to 799)\"}]}\n");
}

TEST(LangCheck, textOutputQuotesEachTextAndSummarises) {
    test::TempDir dir;
    const std::string file = dir.write("x.lng", "STR306 = \xB6 / \xB6\nSTR7 =\n");
    const CheckRun run = LangCheck({file});
    EXPECT_EQ(run.code, 0);
    // A plain LF file works too, and STR7 with no text is skipped as empty.
    EXPECT_EQ(run.out, "306\t\" / \"\nline 2: empty text\n1 slot(s) set, 1 line(s) skipped\n");
}

TEST(LangCheck, emptyFileGivesEmptyJson) {
    test::TempDir dir;
    EXPECT_EQ(LangCheck({dir.write("empty.lng", ""), "--json"}).out, "{\"slots\": {}, \"skipped\": []}\n");
}

TEST(LangCheck, unreadableFileExitsOneNamingIt) {
    test::TempDir dir;
    for (const std::string& file : {dir.file("missing.lng"), dir.write("bad.lng", "\xFF\xFE\x41")}) {
        const CheckRun run = LangCheck({file, "--json"});
        EXPECT_EQ(run.code, 1) << file;
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(file), std::string::npos) << run.err;
        // The single newline must be the last character, so the error is exactly one line.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
}

TEST(LangCheck, usageErrorsExitTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {}, {"--json"}, {"a.lng", "--yaml"}, {"a.lng", "b.lng"}};
    for (const auto& args : cases) {
        const CheckRun run = LangCheck(args);
        EXPECT_EQ(run.code, 2) << ::testing::PrintToString(args);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("usage: ruzovuredu-cli lang-check FILE [--json]"), std::string::npos);
    }
}

TEST(JsonString, escapesQuotesBackslashesAndControlsOnly) {
    EXPECT_EQ(JsonString(""), "\"\"");
    EXPECT_EQ(JsonString("a\"b\\c/d"), "\"a\\\"b\\\\c/d\"");
    EXPECT_EQ(JsonString(std::string("\x00\x1F\n\x7F", 4)), "\"\\u0000\\u001f\\u000a\\u007f\"");
    // Multi-byte UTF-8 and '/' pass through unchanged.
    EXPECT_EQ(JsonString("\xC3\xA9\xE2\x82\xAC"), "\"\xC3\xA9\xE2\x82\xAC\"");
}

} // namespace
} // namespace ruz::cli
