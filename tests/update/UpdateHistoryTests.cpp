/*
 * Tests the CSV update history: AppendUpdateHistory writes the header to a new or empty file and
 * adds one CRLF-ended line per entry, HistoryFields gives an entry's columns as words, and
 * ReadUpdateHistory parses rows back with their starting line numbers. A failed append returns a
 * HistoryProblem whose kind and message tell whether the file could not be written or is not a
 * history of this program. Entry builds one fixed entry in which only the echo record and the
 * updater outcome vary, so each expected line can be spelled out in full.
 */
#include "update/UpdateHistory.h"

#include "platform/FileSystem.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace ruz {
namespace {

using Status = StartProgramOutcome::Status;
using Kind = ProcessEnd::Kind;

// The exact first line that every history this program writes starts with.
const std::string Header = std::string(UpdateHistoryHeader) + "\r\n";
// Fixed digests so the expected lines can be written out in full.
const std::string ImageDigest(64, 'a');
const std::string FirmwareDigest(64, 'f');

// Option 0 with read-back on, so every line reads "firmware+configuration,yes".
UpdateHistoryEntry Entry(EchoRecord echo, std::optional<StartProgramOutcome> updater) {
    return {"2025-03-01T14:05:09+01:00",
            "127.0.0.1",
            0,
            true,
            3141592653u,
            ImageDigest,
            FirmwareDigest,
            std::move(echo),
            std::move(updater)};
}

struct History : ::testing::Test {
    test::TempDir dir;
    PosixFileSystem fs;
    std::string path = UpdateHistoryPath(dir.path());
};

// Also asserts that no field starts with =, +, - or @, the characters a spreadsheet reads as the
// start of a formula.
TEST_F(History, eachOutcomeHasItsWordsAndNoFieldCouldBeTakenForAFormula) {
    struct Case {
        EchoRecord echo;
        std::optional<StartProgramOutcome> updater;
        const char* echoWords;
        const char* updaterWords;
    };
    // The updater reason "-1 = no" and the echo error "@host unreachable" would start a field with
    // a formula character; the words "not started: " and "error: " put in front of them keep that
    // from happening.
    const std::vector<Case> cases{
        {{EchoRecord::Kind::Answered, {}},
         StartProgramOutcome{Status::Ended, {}, {Kind::Exited, 0}},
         "answered",
         "exit 0"},
        {{EchoRecord::Kind::Answered, {}},
         StartProgramOutcome{Status::Ended, {}, {Kind::Exited, 3}},
         "answered",
         "exit 3"},
        {{EchoRecord::Kind::Answered, {}},
         StartProgramOutcome{Status::Ended, {}, {Kind::Signalled, 9}},
         "answered",
         "signal 9"},
        {{EchoRecord::Kind::Answered, {}},
         StartProgramOutcome{Status::StillRunning, {}, {}},
         "answered",
         "still running"},
        {{EchoRecord::Kind::Answered, {}},
         StartProgramOutcome{Status::NotStarted, "-1 = no", {}},
         "answered",
         "not started: -1 = no"},
        {{EchoRecord::Kind::NoAnswer, {}}, std::nullopt, "no answer", ""},
        {{EchoRecord::Kind::Error, "@host unreachable"}, std::nullopt, "error: @host unreachable", ""},
    };
    std::string expected = Header;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.echoWords);
        // No problem returned means the line was appended.
        ASSERT_FALSE(AppendUpdateHistory(fs, path, Entry(c.echo, c.updater)));
        const std::vector<std::string> fields = HistoryFields(Entry(c.echo, c.updater));
        // These words hold no comma, quote or line break, so none of the fields is quoted.
        expected += "2025-03-01T14:05:09+01:00,127.0.0.1,firmware+configuration,yes,3141592653," +
                    ImageDigest + "," + FirmwareDigest + "," + c.echoWords + "," + c.updaterWords + "\r\n";
        for (const std::string& field : fields)
            EXPECT_TRUE(field.empty() || std::string("=+-@").find(field.front()) == std::string::npos)
                << field;
    }
    // Each line was added after the earlier ones, which stand byte for byte.
    EXPECT_EQ(test::TempDir::read(path), expected);
}

// Column 2 holds the option's word and column 3 yes or no for read-back.
TEST_F(History, choicesAndReadBackInTheirWords) {
    UpdateHistoryEntry entry = Entry({}, std::nullopt);
    const std::vector<std::pair<int, const char*>> choices{
        {0, "firmware+configuration"}, {1, "firmware"}, {2, "configuration"}};
    for (const auto& [option, word] : choices) {
        entry.updateOption = option;
        entry.readBack = option == 1;
        EXPECT_EQ(HistoryFields(entry)[2], word);
        EXPECT_EQ(HistoryFields(entry)[3], option == 1 ? "yes" : "no");
    }
}

// A reason with quotes, a comma and a line break must be quoted, with its inner quotes doubled and
// its line break kept, and must read back as the same fields.
TEST_F(History, reasonWithCommasQuotesAndLineBreaksReadsBackWhole) {
    const std::string reason = "cannot start \"/opt/r, 2/Ethernet_Update\":\nPermission denied";
    ASSERT_FALSE(
        AppendUpdateHistory(fs, path, Entry({}, StartProgramOutcome{Status::NotStarted, reason, {}})));
    ASSERT_FALSE(AppendUpdateHistory(fs, path, Entry({EchoRecord::Kind::Error, "a,b"}, std::nullopt)));
    EXPECT_NE(test::TempDir::read(path).find(
                  ",\"not started: cannot start \"\"/opt/r, 2/Ethernet_Update\"\":\nPermission denied\"\r\n"),
              std::string::npos);
    const Result<std::vector<UpdateHistoryRow>> rows = ReadUpdateHistory(fs, path);
    ASSERT_TRUE(rows.ok()) << rows.error();
    ASSERT_EQ(rows.value().size(), 2u);
    EXPECT_EQ(rows.value()[0].fields,
              HistoryFields(Entry({}, StartProgramOutcome{Status::NotStarted, reason, {}})));
    EXPECT_EQ(rows.value()[1].line, 4u); // the quoted line break made line 2 two lines long
    // The comma inside the quoted echo error stays within the one field.
    EXPECT_EQ(rows.value()[1].fields[7], "error: a,b");
}

// A folder standing at the history's path cannot be appended to, which is a NotWritten problem
// with its reason in the message.
TEST_F(History, fileThatCannotBeAppendedToIsReported) {
    std::filesystem::create_directory(path);
    const std::optional<HistoryProblem> problem = AppendUpdateHistory(fs, path, Entry({}, std::nullopt));
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->kind, HistoryProblem::Kind::NotWritten);
    EXPECT_EQ(HistoryProblemMessage(*problem), "The update was not recorded in its history " + path +
                                                   ":\n\"" + path + "\" is not a regular file");

    const std::string noFolder = dir.file("gone/update-history.csv");
    const std::optional<HistoryProblem> missing = AppendUpdateHistory(fs, noFolder, Entry({}, std::nullopt));
    ASSERT_TRUE(missing);
    // For a file in a missing folder, the reason carries the system's error text.
    EXPECT_EQ(missing->reason, "cannot append to \"" + noFolder + "\": No such file or directory");
}

// A file whose first line is not the header is left byte for byte, and reading it fails as well.
TEST_F(History, fileThatIsNotOursIsLeftUntouched) {
    const std::string theirs = "date;device;remark\r\n2024-01-01;x;kept\r\n";
    dir.write(UpdateHistoryFileName, theirs);
    const std::optional<HistoryProblem> problem = AppendUpdateHistory(fs, path, Entry({}, std::nullopt));
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->kind, HistoryProblem::Kind::NotOurs);
    EXPECT_EQ(HistoryProblemMessage(*problem),
              "The update was not recorded: " + path +
                  " is not an update history of this program (its first line differs). The file was left as "
                  "it is.");
    EXPECT_EQ(test::TempDir::read(path), theirs);
    EXPECT_FALSE(ReadUpdateHistory(fs, path).ok());
}

TEST_F(History, lineCutShortOrSavedBySpreadsheetStillTakesTheNextLineOnItsOwn) {
    // A spreadsheet may add a byte-order mark and end lines in LF; a full disk may cut a line.
    dir.write(UpdateHistoryFileName,
              "\xEF\xBB\xBF" + std::string(UpdateHistoryHeader) + "\n2025-01-01T00:00:00");
    // The append must start a new line after the cut one rather than join it, despite the
    // byte-order mark and the LF line end.
    ASSERT_FALSE(AppendUpdateHistory(fs, path, Entry({EchoRecord::Kind::Answered, {}}, std::nullopt)));
    const Result<std::vector<UpdateHistoryRow>> rows = ReadUpdateHistory(fs, path);
    ASSERT_TRUE(rows.ok()) << rows.error();
    ASSERT_EQ(rows.value().size(), 2u);
    EXPECT_EQ(rows.value()[0].fields[0], "2025-01-01T00:00:00");
    // The cut row still reads back with the full column count.
    EXPECT_EQ(rows.value()[0].fields.size(), UpdateHistoryColumns);
    EXPECT_EQ(rows.value()[1].fields[7], "answered");

    // An empty file holds nothing to keep and becomes a history.
    dir.write(UpdateHistoryFileName, "");
    // An empty file gets the header before its first line.
    ASSERT_FALSE(AppendUpdateHistory(fs, path, Entry({}, std::nullopt)));
    EXPECT_EQ(test::TempDir::read(path).rfind(Header, 0), 0u);
}

// A history that does not exist yet is read as no rows, not as an error.
TEST_F(History, missingHistoryReadsAsEmpty) {
    const Result<std::vector<UpdateHistoryRow>> rows = ReadUpdateHistory(fs, path);
    ASSERT_TRUE(rows.ok());
    EXPECT_TRUE(rows.value().empty());
}

} // namespace
} // namespace ruz
