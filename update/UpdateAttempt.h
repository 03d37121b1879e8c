#pragma once

#include "app/StartProgram.h"
#include "update/Preflight.h"
#include "update/UpdateJob.h"
#include "update/UpdateTexts.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ruz {

class FileSystem;
class MessageBoxes;
class NetworkInterfaces;
class PingCheck;
class ProgramStarter;
class XmlDocument;
struct ProgramPaths;

inline constexpr int SlotDeviceNotFound = 636;
inline constexpr int SlotCheckIpAddress = 637;
inline constexpr int SlotEchoNotPermitted = 646;
inline constexpr int SlotUpdaterNotStarted = 647;
inline constexpr int SlotJobNotWritten = 648;

struct UserMessage {
    enum class Kind { Warning, Error };
    Kind kind = Kind::Error;
    std::string text;
};

struct UpdateOutcome {
    enum class Status {
        CheckAddress,     // the address is no IPv4 address, or no echo request could be completed
        PreflightFailed,  // the updater, the firmware or the image is not ready: nothing was sent
        DefaultsDeclined, // the image defaults were not confirmed: nothing was sent
        DeviceNotFound,   // the last echo request was not answered
        EchoNotPermitted,
        Cancelled,
        UpdateBusy, // another update holds the lock, or the lock cannot be taken
        JobNotWritten,
        UpdaterNotStarted,
        UpdaterEnded,
        UpdaterStillRunning, // no longer waited for; it goes on by itself
    };
    Status status = Status::Cancelled;
    std::string address;                         // the canonical address, once the text was read
    std::optional<ImageDefaultsNotice> defaults; // the image defaults that were not confirmed
    std::optional<StartProgramOutcome> updater;  // how the updater ended, once it was started
    bool recorded = false;                       // the attempt is in the configuration's history
    std::vector<UserMessage> messages;           // for the user, in order, in the language in use

    // The check passed: the address and the choice count as used.
    bool deviceAnswered() const;
    // The updater ran and ended with exit code 0.
    bool updaterSucceeded() const;
};

struct UpdateTools {
    FileSystem& fs;
    PingCheck& check;
    XmlDocument& jobDocument;
    ProgramStarter& starter; // its clock paces the wait for the updater
    const NetworkInterfaces& interfaces;
    SlotTexts texts;
    // Asked when the configuration has no ParGen.xml and the image's built-in settings would be
    // sent; false ends the attempt before anything is sent.
    std::function<bool(const ImageDefaultsNotice&)> confirmDefaults;
    unsigned updaterLimitMs = StartProgramLimitMs;
};

// What the update button does. The address is read as SplitIpAddress reads it and used in its
// canonical form from then on; the updater, the firmware and the image are checked and the image
// defaults confirmed before anything is sent. Then the reachability check; ipaddress := the
// address; under the update lock the job file and the updater, started without parameters and
// waited for up to updaterLimitMs. Every attempt that got as far as the check is appended to the
// configuration's update history.
UpdateOutcome RunUpdateAttempt(UpdateTools& tools, const UpdateRequest& request, const ProgramPaths& paths,
                               std::string& ipaddress);

void ShowUpdateMessages(MessageBoxes& messages, const UpdateOutcome& outcome);

} // namespace ruz
