// The language files shipped in the program folder's LANGUAGE/, read from the source tree.

#include "lang/BuiltinTexts.h"
#include "lang/LanguageTable.h"
#include "platform/FileSystem.h"
#include "platform/TrimText.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ruz {
namespace {

const std::string LanguageDir = std::string(RUZ_SOURCE_DIR) + "/lang/files";

struct ShippedFile {
    const char* language; // the file name without ".lng"
    const char* testName; // ASCII, for the test's name
};

constexpr ShippedFile ShippedFiles[] = {
    {"English", "English"},   {"Italiano", "Italiano"}, {"Deutsch", "Deutsch"},
    {"Français", "Francais"}, {"Español", "Espanol"},
};

void PrintTo(const ShippedFile& file, std::ostream* out) {
    *out << file.language;
}

std::string PathOf(const ShippedFile& file) {
    return LanguageDir + "/" + file.language + ".lng";
}

// Every slot a window or message reads: each slot with a built-in text other than the single
// blank, and the three validation messages that only a language file words.
std::set<int> SlotsTheWindowsRead() {
    std::set<int> slots = {479, 488, 496};
    for (const BuiltinText& text : BuiltinTexts())
        slots.insert(text.slot);
    return slots;
}

std::set<int> SlotsOf(const LanguageFileReport& report) {
    std::set<int> slots;
    for (const auto& [slot, text] : report.slots)
        slots.insert(slot);
    return slots;
}

// The lines of a UTF-8 file with CR LF line ends, without the byte-order mark.
std::vector<std::string> CrLfLines(std::string_view bytes) {
    bytes.remove_prefix(std::string_view("\xEF\xBB\xBF").size());
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find("\r\n");
        lines.emplace_back(bytes.substr(0, end));
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 2);
    }
    return lines;
}

class ShippedLanguageFile : public ::testing::TestWithParam<ShippedFile> {
protected:
    void SetUp() override {
        const Result<std::string> read = fs.readFile(PathOf(GetParam()));
        ASSERT_TRUE(read.ok()) << read.error();
        bytes = read.value();
        const Result<LanguageFileReport> parsed = ReadLanguageFile(fs, PathOf(GetParam()), BuiltinSlotCount);
        ASSERT_TRUE(parsed.ok()) << parsed.error();
        report = parsed.value();
    }

    const std::string& text(int slot) const { return report.slots.at(slot); }

    PosixFileSystem fs;
    std::string bytes;
    LanguageFileReport report;
};

TEST_P(ShippedLanguageFile, IsUtf8WithByteOrderMarkAndCrLfLineEnds) {
    EXPECT_TRUE(bytes.starts_with("\xEF\xBB\xBF"));
    for (std::size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1))
        ASSERT_TRUE(at > 0 && bytes[at - 1] == '\r') << "bare LF at byte " << at;
    for (std::size_t at = bytes.find('\r'); at != std::string::npos; at = bytes.find('\r', at + 1))
        ASSERT_TRUE(at + 1 < bytes.size() && bytes[at + 1] == '\n') << "bare CR at byte " << at;
}

// Only comment and blank lines may set nothing, and a pilcrow may only quote a whole text: one
// inside a text would silently cut it short.
TEST_P(ShippedLanguageFile, EveryTextLineSetsItsWholeText) {
    const std::vector<std::string> lines = CrLfLines(bytes);
    for (const SkippedLine& skipped : report.skipped) {
        ASSERT_GE(skipped.line, 1);
        ASSERT_LE(static_cast<std::size_t>(skipped.line), lines.size());
        EXPECT_FALSE(TrimControls(lines[skipped.line - 1]).starts_with("STR"))
            << "line " << skipped.line << " skipped: " << report.reasonOf(skipped);
    }
    const std::string_view pilcrow = "\xC2\xB6";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = TrimControls(lines[i]);
        if (!line.starts_with("STR") || line.find(pilcrow) == std::string_view::npos)
            continue;
        const std::string_view value = TrimControls(line.substr(line.find('=') + 1));
        EXPECT_TRUE(value.starts_with(pilcrow) && value.ends_with(pilcrow) &&
                    value.find(pilcrow, pilcrow.size()) == value.size() - pilcrow.size())
            << "line " << i + 1 << ": " << line;
    }
}

TEST_P(ShippedLanguageFile, SetsEverySlotTheWindowsReadAndNoOther) {
    const std::set<int> wanted = SlotsTheWindowsRead();
    for (const int slot : wanted) {
        ASSERT_TRUE(report.slots.contains(slot)) << "slot " << slot << " missing";
        EXPECT_FALSE(TrimControls(text(slot)).empty()) << "slot " << slot << " is blank";
    }
    for (const int slot : SlotsOf(report))
        EXPECT_TRUE(wanted.contains(slot)) << "slot " << slot << " is read by no window";
}

// These texts are joined with names and numbers (the configuration and language names, the page
// line) or pad a group caption; their outer blanks must survive the trimming of the reader.
TEST_P(ShippedLanguageFile, KeepsTheBlanksOfJoinedTexts) {
    LanguageTable english;
    LoadDefaultLanguage(english);
    for (const int slot : {9, 11, 304, 305, 306, 316, 317, 408, 413, 418, 435}) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        const std::string& builtin = english.text(slot);
        ASSERT_TRUE(report.slots.contains(slot));
        const std::string& shipped = text(slot);
        ASSERT_GT(shipped.size(), 1u);
        if (builtin.front() == ' ') {
            EXPECT_EQ(shipped.front(), ' ') << '"' << shipped << '"';
        }
        if (builtin.back() == ' ') {
            EXPECT_EQ(shipped.back(), ' ') << '"' << shipped << '"';
        }
    }
    EXPECT_EQ(text(306), " / ");
}

// The loader finds the file by the language name, the accented ones included.
TEST_P(ShippedLanguageFile, IsChosenByItsLanguageName) {
    LanguageTable table;
    std::string language = GetParam().language;
    const Result<void> loaded = LoadLanguage(table, language, LanguageDir, fs);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    EXPECT_EQ(language, GetParam().language);
    for (const auto& [slot, shipped] : report.slots)
        EXPECT_EQ(table.text(slot), shipped) << "slot " << slot;
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedLanguageFile, ::testing::ValuesIn(ShippedFiles),
                         [](const ::testing::TestParamInfo<ShippedFile>& test) {
                             return test.param.testName;
                         });

TEST(ShippedLanguageFiles, AllSetTheSameSlots) {
    const PosixFileSystem fs;
    std::set<int> englishSlots;
    for (const ShippedFile& file : ShippedFiles) {
        SCOPED_TRACE(file.language);
        const Result<LanguageFileReport> report = ReadLanguageFile(fs, PathOf(file), BuiltinSlotCount);
        ASSERT_TRUE(report.ok()) << report.error();
        if (englishSlots.empty())
            englishSlots = SlotsOf(report.value());
        else
            EXPECT_EQ(SlotsOf(report.value()), englishSlots);
    }
    EXPECT_FALSE(englishSlots.empty());
}

} // namespace
} // namespace ruz
