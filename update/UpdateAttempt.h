#pragma once

#include "update/UpdateJob.h"

#include <optional>
#include <string>

namespace ruz {

class FileSystem;
class LanguageTable;
class MessageBoxes;
class PingCheck;
class ProgramStarter;
class XmlDocument;
struct ProgramPaths;

// The updater beside the configurator; a real installation puts the maker's program there.
inline constexpr const char* UpdaterName = "Ethernet_Update";

inline constexpr int SlotDeviceNotFound = 636;
inline constexpr int SlotCheckIpAddress = 637;
inline constexpr int SlotEchoNotPermitted = 646;
inline constexpr int SlotUpdaterNotStarted = 647;
inline constexpr int SlotJobNotWritten = 648;

// Exe_Dir/Ethernet_Update with the platform's suffix for programs.
std::string UpdaterPath(const std::string& exeDir);

struct UpdateOutcome {
    enum class Status {
        UpdaterEnded,
        UpdaterStillRunning, // no longer waited for; it goes on by itself
        DeviceNotFound,      // the last echo request was not answered
        CheckAddress,        // no request could be completed
        EchoNotPermitted,
        Cancelled,
        JobNotWritten,
        UpdaterNotStarted,
    };
    Status status = Status::Cancelled;
    std::string detail; // the system's reason where there is one

    // The check passed: the address and the choice count as used.
    bool deviceAnswered() const;
};

struct UpdateTools {
    FileSystem& fs;
    PingCheck& check;
    XmlDocument& jobDocument;
    ProgramStarter& starter; // its clock paces the wait for the updater
};

// What the update button does: the reachability check; then ipaddress := the host, the job file,
// and the updater started without parameters and waited for, at most 150 000 ms.
UpdateOutcome RunUpdateAttempt(UpdateTools& tools, const UpdateRequest& request, const ProgramPaths& paths,
                               std::string& ipaddress);

struct UserMessage {
    enum class Kind { Warning, Error };
    Kind kind = Kind::Error;
    std::string text;
};

// The message an outcome gives the user, built from the language table; none when all went well
// or the user cancelled.
std::optional<UserMessage> UpdateMessage(const UpdateOutcome& outcome, const LanguageTable& texts);

void ShowUpdateMessage(MessageBoxes& messages, const UpdateOutcome& outcome, const LanguageTable& texts);

} // namespace ruz
