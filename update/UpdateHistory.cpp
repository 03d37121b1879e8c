/*
 * Records each update attempt as one CSV line in a history file and reads those lines back.
 * AppendUpdateHistory turns an entry into nine text fields through HistoryFields, which uses
 * ChoiceWord, EchoWords and UpdaterWords. It creates a missing file with the header, and it
 * appends to an existing file only when that file's first line is exactly UpdateHistoryHeader,
 * with a leading UTF-8 mark allowed. ReadUpdateHistory applies the same header check, parses the
 * text as CSV and returns the rows below the header. Both functions read the whole file only
 * through ReadHistoryFile, so a file that is not regular or is larger than 16 MiB is refused
 * before it is read.
 */
#include "update/UpdateHistory.h"

#include "platform/AppendFile.h"
#include "platform/Csv.h"
#include "platform/FileStatus.h"
#include "platform/FileSystem.h"
#include "update/PingCheck.h"

#include <cstring>
#include <string_view>

namespace ruz {
namespace {

// No real history comes near this; a file beyond it is not read.
constexpr std::uint64_t HistoryReadLimit = 16 * 1024 * 1024;
constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";

// Any kind other than Answered or NoAnswer is written with its reason after a fixed prefix, so a
// cancelled check reads "error: cancelled".
std::string EchoWords(const EchoRecord& echo) {
    switch (echo.kind) {
    case EchoRecord::Kind::Answered:
        return "answered";
    case EchoRecord::Kind::NoAnswer:
        return "no answer";
    default:
        return "error: " + echo.reason;
    }
}

// The text without a byte-order mark, which a spreadsheet may add when it saves the file.
std::string_view WithoutMark(std::string_view text) {
    // On a text shorter than the mark, substr returns the whole short text, so a one- or two-byte
    // file compares unequal and is returned unchanged.
    if (text.substr(0, Utf8Mark.size()) == Utf8Mark)
        text.remove_prefix(Utf8Mark.size());
    return text;
}

bool StartsWithOurHeader(std::string_view text) {
    text = WithoutMark(text);
    const std::string_view header = UpdateHistoryHeader;
    if (text.substr(0, header.size()) != header)
        return false;
    const std::string_view rest = text.substr(header.size());
    // The header must end the text or be followed by LF or CRLF, so a first line that only begins
    // with the header, such as the header followed by ",extra", is not taken as ours.
    return rest.empty() || rest.front() == '\n' || rest.substr(0, 2) == "\r\n";
}

// The file's content when it is a regular file within the limit.
Result<std::string> ReadHistoryFile(const FileSystem& fs, const std::string& path, const FileStatus& status) {
    // The caller's status is used, so the type and size are checked before any byte is read.
    if (!status.isRegularFile)
        return Error{"\"" + path + "\" is not a regular file"};
    // A file of exactly HistoryReadLimit bytes is still read; one byte more is refused.
    if (status.size > HistoryReadLimit)
        return Error{"\"" + path + "\" is larger than " + std::to_string(HistoryReadLimit) + " bytes"};
    return fs.readFile(path);
}

HistoryProblem NotWritten(const std::string& path, std::string reason) {
    return {HistoryProblem::Kind::NotWritten, path, std::move(reason)};
}

} // namespace

std::string UpdateHistoryPath(const std::string& activeConfDir) {
    return JoinPath(activeConfDir, UpdateHistoryFileName);
}

EchoRecord EchoRecordOf(const PingCheck& check, bool answered) {
    using Kind = EchoRecord::Kind;
    // A true answered wins over whatever stop the check reports.
    if (answered)
        return {Kind::Answered, {}};
    switch (check.stop()) {
    case PingCheck::Stop::None:
        // When nothing stopped the check, a Ping_Result of 2 is recorded as no answer with an
        // empty reason, and any other value is recorded as an error.
        return {check.Ping_Result == 2 ? Kind::NoAnswer : Kind::Error,
                check.Ping_Result == 2 ? "" : "no request was completed"};
    case PingCheck::Stop::BadAddress:
        return {Kind::Error, "not a numeric IPv4 address"};
    case PingCheck::Stop::Cancelled:
        return {Kind::Error, "cancelled"};
    default:
        // For any other stop, the check's own error text becomes the reason.
        return {Kind::Error, check.error()};
    }
}

// Options 0 to 2 give the same words as UpdateOptionNames at those places; any other number, for
// example 3 or -1, gives "none".
std::string ChoiceWord(int updateOption) {
    switch (updateOption) {
    case 0:
        return "firmware+configuration";
    case 1:
        return "firmware";
    case 2:
        return "configuration";
    default:
        return "none"; // the job then holds no operation
    }
}

std::string UpdaterWords(const StartProgramOutcome& outcome) {
    using Status = StartProgramOutcome::Status;
    // The process end is looked at only when the updater neither failed to start nor is still
    // running, because only then does end hold a result.
    if (outcome.status == Status::NotStarted)
        return "not started: " + outcome.error;
    if (outcome.status == Status::StillRunning)
        return "still running";
    switch (outcome.end.kind) {
    case ProcessEnd::Kind::Exited:
        return "exit " + std::to_string(outcome.end.number);
    case ProcessEnd::Kind::Signalled:
        return "signal " + std::to_string(outcome.end.number);
    default:
        return "ended, status unknown";
    }
}

// Every field starts with a digit, a letter or nothing, so no spreadsheet takes one for a formula:
// free text (a reason) only ever follows its fixed prefix.
std::vector<std::string> HistoryFields(const UpdateHistoryEntry& entry) {
    // The order must match UpdateHistoryHeader. The sum is written in decimal, so 4660 stays
    // "4660", and the last field stays empty when the updater was not reached.
    return {entry.time,
            entry.address,
            ChoiceWord(entry.updateOption),
            entry.readBack ? "yes" : "no",
            std::to_string(entry.imageSum),
            entry.imageSha256,
            entry.firmwareSha256,
            EchoWords(entry.echo),
            entry.updater ? UpdaterWords(*entry.updater) : ""};
}

std::optional<HistoryProblem> AppendUpdateHistory(const FileSystem& fs, const std::string& path,
                                                  const UpdateHistoryEntry& entry) {
    const std::string line = CsvRecord(HistoryFields(entry));
    const FileStatus status = StatusOf(path);
    // Only a missing file is created, and the header, a CRLF and the line go in one append; any
    // other status error, such as permission denied, becomes NotWritten with the strerror text.
    if (status.error == ENOENT) {
        const Result<void> created =
            AppendToFile(path, std::string(UpdateHistoryHeader) + "\r\n" + line, AppendTo::NewFile);
        if (!created)
            return NotWritten(path, created.error());
        return std::nullopt;
    }
    if (!status.exists())
        return NotWritten(path, "cannot append to \"" + path + "\": " + std::strerror(status.error));
    const Result<std::string> contents = ReadHistoryFile(fs, path, status);
    if (!contents)
        return NotWritten(path, contents.error());
    const std::string& text = contents.value();
    std::string addition;
    // An existing empty file is treated like a new one and gets the header first; a non-empty file
    // whose first line is not our header is left untouched.
    if (text.empty()) // nothing to keep: it becomes a history
        addition = std::string(UpdateHistoryHeader) + "\r\n";
    else if (!StartsWithOurHeader(text))
        return HistoryProblem{HistoryProblem::Kind::NotOurs, path, {}};
    else if (text.back() != '\n') // a line cut short, by a full disk say, stays a line of its own
        addition = "\r\n";
    // The addition is empty when the text already ends in a newline. When a file ends mid-line,
    // for example in ",exi", a CRLF comes first so the new record starts on its own line.
    const Result<void> appended = AppendToFile(path, addition + line, AppendTo::ExistingFile);
    if (!appended)
        return NotWritten(path, appended.error());
    return std::nullopt;
}

// NotOurs carries no reason, so only the path fills its slot.
std::string HistoryProblemMessage(const HistoryProblem& problem, const SlotTexts& texts) {
    if (problem.kind == HistoryProblem::Kind::NotOurs)
        return FillSlot(texts, SlotHistoryNotOurs, {problem.path});
    return FillSlot(texts, SlotHistoryNotWritten, {problem.path, problem.reason});
}

Result<std::vector<UpdateHistoryRow>> ReadUpdateHistory(const FileSystem& fs, const std::string& path) {
    const FileStatus status = StatusOf(path);
    // A missing file or an empty file counts as an empty history, not an error.
    if (status.error == ENOENT)
        return std::vector<UpdateHistoryRow>{};
    if (!status.exists())
        return Error{"cannot read \"" + path + "\": " + std::strerror(status.error)};
    const Result<std::string> contents = ReadHistoryFile(fs, path, status);
    if (!contents)
        return Error{contents.error()};
    if (contents.value().empty())
        return std::vector<UpdateHistoryRow>{};
    if (!StartsWithOurHeader(contents.value()))
        return Error{"\"" + path + "\" is not an update history of this program (its first line differs)"};
    // The mark is removed before parsing so that it does not become part of the header's first
    // field.
    const Result<std::vector<CsvRow>> parsed = ParseCsv(WithoutMark(contents.value()));
    if (!parsed)
        return Error{"\"" + path + "\", " + parsed.error()};
    std::vector<UpdateHistoryRow> rows;
    // Row 0 is the header, so a file holding only the header gives no rows.
    for (std::size_t i = 1; i < parsed.value().size(); ++i) { // after the header
        UpdateHistoryRow row{parsed.value()[i].line, parsed.value()[i].fields};
        // Short rows are padded with empty strings up to nine fields, so a row with seven fields
        // gains two. Longer rows keep all their fields.
        if (row.fields.size() < UpdateHistoryColumns)
            row.fields.resize(UpdateHistoryColumns);
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace ruz
