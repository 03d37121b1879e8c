#pragma once

#include "update/UpdateTexts.h"

#include <cstdint>
#include <optional>
#include <string>

namespace ruz {

class FileSystem;
struct ProgramPaths;

// Why an update may not start: which check failed, on which file, and what is wrong with it.
struct PreflightFailure {
    enum class Check {
        Updater,  // Exe_Dir/Ethernet_Update
        Firmware, // Master_Dir/sim40820.sim, for the choices that send it
        Image,    // Active_Conf_Dir/bin/bank.bin
    };
    enum class Problem {
        Missing,
        NotRegularFile,
        NotExecutable,
        Empty,
        Unreadable,  // reason holds the system's words
        WrongLength, // length holds the image's length
        WrongSum,    // sumStored and sumComputed differ
    };
    Check check = Check::Updater;
    Problem problem = Problem::Missing;
    std::string path;
    std::string reason;
    std::uint64_t length = 0;
    std::uint32_t sumStored = 0;
    std::uint32_t sumComputed = 0;

    bool operator==(const PreflightFailure&) const = default;
};

// What the device receives when the configuration has no ParGen.xml: the image's built-in values.
struct ImageDefaultsNotice {
    std::string settingsFile; // the missing ParGen.xml
    std::string address;
    std::string mask;
    std::uint32_t rs232Baud = 0;
    std::uint32_t rs422Baud = 0;
};

struct PreflightResult {
    std::optional<PreflightFailure> failure; // the first check that failed, if any
    // Set when the checks passed, the configuration is sent and it has no ParGen.xml: the user
    // confirms first (the command line refuses without --allow-defaults).
    std::optional<ImageDefaultsNotice> defaults;
    // What passed, for the update's history.
    std::uint32_t imageSum = 0;
    std::string imageSha256;
    std::string firmwareSha256; // empty when the choice sends no firmware

    bool passed() const { return !failure; }
};

// bank.bin read as check 3 reads it: what is wrong with it, if anything, and its stored sum and
// SHA-256 digest once its bytes were read (also when the sum does not match them).
struct ImageFileCheck {
    std::optional<PreflightFailure> failure;
    bool read = false; // sum and sha256 are set
    std::uint32_t sum = 0;
    std::string sha256;
};
ImageFileCheck CheckImageFile(const FileSystem& fs, const std::string& path);

// The checks before anything is sent, in this order: the updater is there and executable; for
// options 0 and 1 the firmware file is a non-empty regular file; bank.bin is a valid image; for
// options 0 and 2, whether the image defaults are sent for want of a ParGen.xml. Reads only.
PreflightResult CheckBeforeUpdate(const FileSystem& fs, const ProgramPaths& paths, int updateOption);

// What a failed check tells the user: which file is needed, where, and what is wrong with it.
std::string PreflightMessage(const PreflightFailure& failure, const SlotTexts& texts = BuiltinSlotText);
// The sentence that says what is wrong with the file.
std::string PreflightProblemText(const PreflightFailure& failure, const SlotTexts& texts = BuiltinSlotText);
// The question before the image defaults are sent (the dialog) and the refusal (the command line).
std::string DefaultsQuestion(const ImageDefaultsNotice& notice, const SlotTexts& texts = BuiltinSlotText);
std::string DefaultsRefusal(const ImageDefaultsNotice& notice, const SlotTexts& texts = BuiltinSlotText);

} // namespace ruz
