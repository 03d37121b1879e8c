#pragma once

#include "app/StartProgram.h"
#include "platform/Result.h"
#include "update/UpdateTexts.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ruz {

class FileSystem;
class PingCheck;

inline constexpr const char* UpdateHistoryFileName = "update-history.csv";
inline constexpr const char* UpdateHistoryHeader =
    "time,address,choice,read_back,image_sum,image_sha256,firmware_sha256,echo,updater";
inline constexpr std::size_t UpdateHistoryColumns = 9;

// Active_Conf_Dir/update-history.csv
std::string UpdateHistoryPath(const std::string& activeConfDir);

// How the reachability check ended.
struct EchoRecord {
    enum class Kind { Answered, NoAnswer, Error };
    Kind kind = Kind::NoAnswer;
    std::string reason; // for Error
};

// The outcome of a finished check: answered is what Send_Ping returned.
EchoRecord EchoRecordOf(const PingCheck& check, bool answered);

// One update attempt that passed the checks before the echo request.
struct UpdateHistoryEntry {
    std::string time;    // LocalIsoTime of the attempt
    std::string address; // canonical dotted form
    int updateOption = 0;
    bool readBack = false;
    std::uint32_t imageSum = 0;
    std::string imageSha256;
    std::string firmwareSha256; // empty when the choice sends no firmware
    EchoRecord echo;
    std::optional<StartProgramOutcome> updater; // none when the updater was not reached
};

// "firmware+configuration", "firmware" or "configuration".
std::string ChoiceWord(int updateOption);
// "exit N", "signal N", "still running" or "not started: REASON".
std::string UpdaterWords(const StartProgramOutcome& outcome);
// The nine fields of the entry's line, in the header's order.
std::vector<std::string> HistoryFields(const UpdateHistoryEntry& entry);

// Why an entry was not recorded.
struct HistoryProblem {
    enum class Kind {
        NotWritten, // the file cannot be created, read or appended to; reason says why
        NotOurs,    // the file's first line is not our header; it was left untouched
    };
    Kind kind = Kind::NotWritten;
    std::string path;
    std::string reason;
};

// Appends the entry's line to the history, first creating the file with its header when missing.
// Earlier lines are never rewritten and the line is on the disk when this returns. Nothing when
// the line was recorded.
std::optional<HistoryProblem> AppendUpdateHistory(const FileSystem& fs, const std::string& path,
                                                  const UpdateHistoryEntry& entry);

// What the user is told when an entry was not recorded (after the attempt, which stands).
std::string HistoryProblemMessage(const HistoryProblem& problem, const SlotTexts& texts = BuiltinSlotText);

struct UpdateHistoryRow {
    std::size_t line = 0;            // in the file, counted from 1
    std::vector<std::string> fields; // at least nine: a short line is padded with empty fields
};

// The recorded attempts in file order; a missing file is an empty history. Fails when the file is
// not a history of ours, cannot be read or is not CSV.
Result<std::vector<UpdateHistoryRow>> ReadUpdateHistory(const FileSystem& fs, const std::string& path);

} // namespace ruz
