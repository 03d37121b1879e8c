#include "update/UpdateAttempt.h"

#include "app/ProgramPaths.h"
#include "app/StartProgram.h"
#include "lang/LanguageTable.h"
#include "platform/FileSystem.h"
#include "platform/MessageBoxes.h"
#include "update/PingCheck.h"

namespace ruz {
namespace {

#ifdef _WIN32
constexpr const char* ProgramSuffix = ".exe";
#else
constexpr const char* ProgramSuffix = "";
#endif

using Status = UpdateOutcome::Status;

UpdateOutcome FailedCheck(const PingCheck& check) {
    switch (check.stop()) {
    case PingCheck::Stop::Cancelled:
        return {Status::Cancelled, {}};
    case PingCheck::Stop::NotPermitted:
        return {Status::EchoNotPermitted, check.error()};
    case PingCheck::Stop::BadAddress:
        return {Status::CheckAddress, {}}; // the message says all there is to say
    default:
        return {check.Ping_Result == 2 ? Status::DeviceNotFound : Status::CheckAddress, check.error()};
    }
}

UpdateOutcome RunUpdater(ProgramStarter& starter, const std::string& exeDir) {
    const StartProgramOutcome ran = starter.Start_Program(UpdaterPath(exeDir), "", false);
    switch (ran.status) {
    case StartProgramOutcome::Status::Ended:
        return {Status::UpdaterEnded, {}};
    case StartProgramOutcome::Status::StillRunning:
        return {Status::UpdaterStillRunning, {}};
    default:
        return {Status::UpdaterNotStarted, ran.error};
    }
}

std::string WithReason(const std::string& text, const std::string& reason) {
    return reason.empty() ? text : text + "\n\n" + reason;
}

} // namespace

std::string UpdaterPath(const std::string& exeDir) {
    return JoinPath(exeDir, std::string(UpdaterName) + ProgramSuffix);
}

bool UpdateOutcome::deviceAnswered() const {
    return status == Status::UpdaterEnded || status == Status::UpdaterStillRunning ||
           status == Status::JobNotWritten || status == Status::UpdaterNotStarted;
}

UpdateOutcome RunUpdateAttempt(UpdateTools& tools, const UpdateRequest& request, const ProgramPaths& paths,
                               std::string& ipaddress) {
    if (!tools.check.Send_Ping(request.host))
        return FailedCheck(tools.check);
    ipaddress = request.host;
    if (Result<void> written = Compile_XML_Parameter(tools.fs, tools.jobDocument, request, paths); !written)
        return {Status::JobNotWritten, written.error()};
    return RunUpdater(tools.starter, paths.Exe_Dir);
}

std::optional<UserMessage> UpdateMessage(const UpdateOutcome& outcome, const LanguageTable& texts) {
    using Kind = UserMessage::Kind;
    switch (outcome.status) {
    case Status::DeviceNotFound:
        return UserMessage{Kind::Warning, texts.text(SlotDeviceNotFound)};
    case Status::CheckAddress:
        return UserMessage{Kind::Error, WithReason(texts.text(SlotCheckIpAddress), outcome.detail)};
    case Status::EchoNotPermitted:
        return UserMessage{Kind::Error, texts.text(SlotEchoNotPermitted)};
    case Status::JobNotWritten:
        return UserMessage{Kind::Error, WithReason(texts.text(SlotJobNotWritten), outcome.detail)};
    case Status::UpdaterNotStarted:
        return UserMessage{Kind::Error, WithReason(texts.text(SlotUpdaterNotStarted), outcome.detail)};
    default:
        return std::nullopt;
    }
}

void ShowUpdateMessage(MessageBoxes& messages, const UpdateOutcome& outcome, const LanguageTable& texts) {
    const std::optional<UserMessage> message = UpdateMessage(outcome, texts);
    if (!message)
        return;
    if (message->kind == UserMessage::Kind::Warning)
        messages.warning(message->text);
    else
        messages.error(message->text);
}

} // namespace ruz
