/*
 * Runs one update attempt as a series of gates, each of which can end it with a status and
 * messages in UpdateOutcome. The gates are: reading the address in canonical form, checking the
 * files, confirming the image defaults, the echo check, and finally, under the update lock, the
 * job file and the updater. A history entry is filled from the request and the preflight; once the
 * check has run it is recorded whichever way the attempt ends. Messages are only collected here;
 * ShowUpdateMessages displays them later, in order.
 */
#include "update/UpdateAttempt.h"

#include "app/ProgramPaths.h"
#include "platform/FileSystem.h"
#include "platform/LocalTime.h"
#include "platform/MessageBoxes.h"
#include "platform/NetworkInterfaces.h"
#include "update/DeviceNotFound.h"
#include "update/PingCheck.h"
#include "update/UComon.h"
#include "update/UpdateHistory.h"
#include "update/UpdaterRun.h"

#include <ctime>

namespace ruz {
namespace {

using Status = UpdateOutcome::Status;
using Kind = UserMessage::Kind;

// An empty reason adds nothing; otherwise a blank line separates it from the text.
std::string WithReason(const std::string& text, const std::string& reason) {
    return reason.empty() ? text : text + "\n\n" + reason;
}

// Messages are appended, not replaced, so a later history warning can follow an error.
void End(UpdateOutcome& outcome, Status status, Kind kind, std::string text) {
    outcome.status = status;
    outcome.messages.push_back({kind, std::move(text)});
}

// Why the check did not pass, and what the user is told.
void FailedCheck(const UpdateTools& tools, UpdateOutcome& outcome) {
    const PingCheck& check = tools.check;
    // A cancelled check gets no message, since the user asked to stop.
    switch (check.stop()) {
    case PingCheck::Stop::Cancelled:
        outcome.status = Status::Cancelled;
        return;
    case PingCheck::Stop::NotPermitted:
        return End(outcome, Status::EchoNotPermitted, Kind::Error, tools.texts(SlotEchoNotPermitted));
    case PingCheck::Stop::BadAddress:
        return End(outcome, Status::CheckAddress, Kind::Error, tools.texts(SlotCheckIpAddress));
    default:
        break;
    }
    // Ping_Result 2 means the last completed request went unanswered. Any other value here is
    // reported as an address problem, with the check's own error as the reason.
    if (check.Ping_Result != 2)
        return End(outcome, Status::CheckAddress, Kind::Error,
                   WithReason(tools.texts(SlotCheckIpAddress), check.error()));
    // A device on another subnet than this computer is the most common reason it stays silent.
    End(outcome, Status::DeviceNotFound, Kind::Warning,
        tools.texts(SlotDeviceNotFound) + "\n\n" +
            NetworkDetails(tools.interfaces.ipv4(), outcome.address, tools.texts));
}

// Gives the history entry a reason when the updater was never started.
StartProgramOutcome NotStarted(std::string reason) {
    return {StartProgramOutcome::Status::NotStarted, std::move(reason), {}};
}

void Record(const UpdateTools& tools, const ProgramPaths& paths, const UpdateHistoryEntry& entry,
            UpdateOutcome& outcome) {
    const std::optional<HistoryProblem> problem =
        AppendUpdateHistory(tools.fs, UpdateHistoryPath(paths.Active_Conf_Dir), entry);
    // The attempt counts as recorded only when the append reports no problem.
    outcome.recorded = !problem;
    if (problem) // the attempt stands; the user learns that its record is missing
        outcome.messages.push_back({Kind::Warning, HistoryProblemMessage(*problem, tools.texts)});
}

// The job and the updater under the update lock, which the updater inherits: a second update
// cannot rewrite the job while this one's updater runs, even after the wait for it has ended.
// The attempt is recorded while the lock is still held.
void SendUnderLock(UpdateTools& tools, const UpdateRequest& job, const ProgramPaths& paths,
                   UpdateHistoryEntry& entry, UpdateOutcome& outcome) {
    const FileLock lock = TakeUpdateLock(paths.Exe_Dir);
    if (!lock.held()) {
        End(outcome, Status::UpdateBusy, Kind::Error, UpdateLockMessage(lock, paths.Exe_Dir, tools.texts));
        // A busy lock gets a reason naming the lock file; any other lock failure uses the lock's
        // own error.
        entry.updater = NotStarted(lock.status() == FileLock::Status::Busy
                                       ? "another update holds " + UpdateLockPath(paths.Exe_Dir)
                                       : lock.error());
        return Record(tools, paths, entry, outcome);
    }
    if (Result<void> written = Compile_XML_Parameter(tools.fs, tools.jobDocument, job, paths); !written) {
        End(outcome, Status::JobNotWritten, Kind::Error,
            WithReason(tools.texts(SlotJobNotWritten), written.error()));
        entry.updater = NotStarted("the job file could not be written: " + written.error());
        return Record(tools, paths, entry, outcome);
    }
    // The lock's descriptor is passed on, so the updater holds the lock as well.
    const StartProgramOutcome ran =
        tools.starter.Start_Program(UpdaterPath(paths.Exe_Dir), "", false, tools.updaterLimitMs, {lock.fd()});
    outcome.updater = ran;
    entry.updater = ran;
    switch (ran.status) {
    case StartProgramOutcome::Status::NotStarted:
        End(outcome, Status::UpdaterNotStarted, Kind::Error,
            WithReason(tools.texts(SlotUpdaterNotStarted), ran.error));
        break;
    default:
        // Any status other than NotStarted means the updater ran: it either ended within the limit
        // or is still running.
        outcome.status = ran.status == StartProgramOutcome::Status::Ended ? Status::UpdaterEnded
                                                                          : Status::UpdaterStillRunning;
        if (std::optional<std::string> warning = UpdaterEndWarning(ran, tools.updaterLimitMs, tools.texts))
            outcome.messages.push_back({Kind::Warning, std::move(*warning)});
    }
    Record(tools, paths, entry, outcome);
}

} // namespace

// True for exactly the five statuses that SendUnderLock sets, all of which come after a passed
// check.
bool UpdateOutcome::deviceAnswered() const {
    return status == Status::UpdateBusy || status == Status::JobNotWritten ||
           status == Status::UpdaterNotStarted || status == Status::UpdaterEnded ||
           status == Status::UpdaterStillRunning;
}

bool UpdateOutcome::updaterSucceeded() const {
    // A crash, a non-zero exit code, or an updater still running all count as failure.
    return status == Status::UpdaterEnded && updater &&
           updater->end == ProcessEnd{ProcessEnd::Kind::Exited, 0};
}

UpdateOutcome RunUpdateAttempt(UpdateTools& tools, const UpdateRequest& request, const ProgramPaths& paths,
                               std::string& ipaddress) {
    UpdateOutcome outcome;
    // From here on the canonical form is used for the check, the job, the history and ipaddress
    // alike.
    const Result<std::string> address = CanonicalIpAddress(request.host, tools.texts);
    if (!address) {
        End(outcome, Status::CheckAddress, Kind::Error,
            WithReason(tools.texts(SlotCheckIpAddress), address.error()));
        return outcome;
    }
    outcome.address = address.value();
    const PreflightResult ready = CheckBeforeUpdate(tools.fs, paths, request.updateOption);
    if (ready.failure) {
        End(outcome, Status::PreflightFailed, Kind::Error, PreflightMessage(*ready.failure, tools.texts));
        return outcome;
    }
    // A missing callback counts as declined. The notice is kept so the caller can tell which
    // defaults were not confirmed.
    if (ready.defaults && !(tools.confirmDefaults && tools.confirmDefaults(*ready.defaults))) {
        outcome.status = Status::DefaultsDeclined;
        outcome.defaults = ready.defaults;
        return outcome;
    }

    UpdateHistoryEntry entry;
    // The entry's time is taken before the check, which can take seconds.
    entry.time = LocalIsoTime(std::time(nullptr));
    entry.address = outcome.address;
    entry.updateOption = request.updateOption;
    entry.readBack = request.readBack;
    entry.imageSum = ready.imageSum;
    entry.imageSha256 = ready.imageSha256;
    entry.firmwareSha256 = ready.firmwareSha256;
    const bool answered = tools.check.Send_Ping(outcome.address);
    entry.echo = EchoRecordOf(tools.check, answered);
    if (!answered) {
        FailedCheck(tools, outcome);
        Record(tools, paths, entry, outcome);
        return outcome;
    }
    // Saved as soon as the device answers, before the lock, so the address is kept even if the
    // lock, the job or the updater fails.
    ipaddress = outcome.address;
    SendUnderLock(tools, {outcome.address, request.updateOption, request.readBack}, paths, entry, outcome);
    return outcome;
}

void ShowUpdateMessages(MessageBoxes& messages, const UpdateOutcome& outcome) {
    // One box per message, in order: warnings as warnings, everything else as errors.
    for (const UserMessage& message : outcome.messages) {
        if (message.kind == Kind::Warning)
            messages.warning(message.text);
        else
            messages.error(message.text);
    }
}

} // namespace ruz
