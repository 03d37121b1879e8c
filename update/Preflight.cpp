/*
 * Makes the read-only checks before an update. CheckBeforeUpdate runs the updater, firmware and
 * image checks in that order, stops at the first failure and keeps the digests of what passed. It
 * then notes when the image's built-in defaults would be sent. RegularFile sorts a file's status
 * into missing, unreadable or not regular for each check. PreflightMessage and
 * PreflightProblemText turn a failure into text through the slot texts, and DefaultsQuestion and
 * DefaultsRefusal word the defaults notice.
 */
#include "update/Preflight.h"

#include "app/ProgramPaths.h"
#include "image/BankFile.h"
#include "image/ConfigurationImage.h"
#include "image/ImageFields.h"
#include "image/ImageReport.h"
#include "platform/FileStatus.h"
#include "platform/FileSystem.h"
#include "platform/Sha256.h"
#include "update/UComon.h"
#include "update/UpdateAttempt.h"
#include "update/UpdateJob.h"

#include <cstring>
#include <span>

namespace ruz {
namespace {

using Check = PreflightFailure::Check;
using Problem = PreflightFailure::Problem;

// The length and both sums stay 0 here; callers set the ones their problem needs.
PreflightFailure Failure(Check check, Problem problem, const std::string& path, std::string reason = {}) {
    PreflightFailure failure;
    failure.check = check;
    failure.problem = problem;
    failure.path = path;
    failure.reason = std::move(reason);
    return failure;
}

// A regular file that is there; the problem otherwise.
std::optional<PreflightFailure> RegularFile(Check check, const std::string& path, const FileStatus& status) {
    // ENOTDIR arises when a path component is a file, so it counts as missing too; any other error
    // is Unreadable with the system's words.
    if (status.error == ENOENT || status.error == ENOTDIR)
        return Failure(check, Problem::Missing, path);
    if (!status.exists())
        return Failure(check, Problem::Unreadable, path, std::strerror(status.error));
    if (!status.isRegularFile)
        return Failure(check, Problem::NotRegularFile, path);
    return std::nullopt;
}

std::optional<PreflightFailure> CheckUpdater(const std::string& path) {
    const FileStatus status = StatusOf(path);
    if (std::optional<PreflightFailure> failure = RegularFile(Check::Updater, path, status))
        return failure;
    if (!status.isExecutable)
        return Failure(Check::Updater, Problem::NotExecutable, path);
    return std::nullopt;
}

std::optional<PreflightFailure> CheckFirmware(const std::string& path, PreflightResult& result) {
    const FileStatus status = StatusOf(path);
    if (std::optional<PreflightFailure> failure = RegularFile(Check::Firmware, path, status))
        return failure;
    // An empty firmware file fails before any digest is computed.
    if (status.size == 0)
        return Failure(Check::Firmware, Problem::Empty, path);
    Result<std::string> digest = Sha256OfFile(path);
    if (!digest)
        return Failure(Check::Firmware, Problem::Unreadable, path, digest.error());
    // The digest is stored only when the check passes, so any failure leaves firmwareSha256 empty.
    result.firmwareSha256 = std::move(digest).value();
    return std::nullopt;
}

ImageDefaultsNotice DefaultsNotice(const std::string& settingsFile) {
    ConfigurationImage image;
    // A fresh image filled with its defaults gives the address, mask and baud rates the device
    // would receive.
    InitImageDefaults(image);
    return {settingsFile, DottedAddress(image.Ethernet_IP), DottedAddress(image.Ethernet_SM),
            image.RS232_Baud, image.RS422_Baud};
}

std::vector<std::string> NoticeArguments(const ImageDefaultsNotice& notice) {
    return {notice.address, notice.mask, std::to_string(notice.rs232Baud), std::to_string(notice.rs422Baud)};
}

// Every check other than Updater and Firmware, which is Image, gets the image title.
int TitleSlot(Check check) {
    switch (check) {
    case Check::Updater:
        return SlotUpdaterNotReady;
    case Check::Firmware:
        return SlotFirmwareNotReady;
    default:
        return SlotImageNotValid;
    }
}

} // namespace

ImageFileCheck CheckImageFile(const FileSystem& fs, const std::string& path) {
    ImageFileCheck check;
    const FileStatus status = StatusOf(path);
    // Fails on a missing or non-regular file before its size is looked at.
    if ((check.failure = RegularFile(Check::Image, path, status)))
        return check;
    // Known from its size alone, so a huge file is never read.
    if (status.size != ImageSize) {
        check.failure = Failure(Check::Image, Problem::WrongLength, path);
        check.failure->length = status.size;
        return check;
    }
    const Result<std::string> contents = fs.readFile(path);
    if (!contents) {
        check.failure = Failure(Check::Image, Problem::Unreadable, path, contents.error());
        return check;
    }
    const std::string& bytes = contents.value();
    const ImageInspection image =
        InspectImage(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    // Set once the bytes are in hand, so the sum and digest are kept even when the sum turns out
    // wrong.
    check.read = true;
    check.sum = image.sumStored;
    check.sha256 = Sha256Hex(bytes);
    if (image.length != ImageSize) { // it changed since it was looked at
        check.failure = Failure(Check::Image, Problem::WrongLength, path);
        check.failure->length = image.length;
    } else if (!image.valid()) {
        check.failure = Failure(Check::Image, Problem::WrongSum, path);
        check.failure->sumStored = image.sumStored;
        check.failure->sumComputed = image.sumComputed;
    }
    return check;
}

std::string PreflightProblemText(const PreflightFailure& failure, const SlotTexts& texts) {
    switch (failure.problem) {
    case Problem::Missing:
        return FillSlot(texts, SlotFileMissing);
    case Problem::NotRegularFile:
        return FillSlot(texts, SlotNotRegularFile);
    case Problem::NotExecutable:
        return FillSlot(texts, SlotNotExecutable);
    case Problem::Empty:
        return FillSlot(texts, SlotFileEmpty);
    case Problem::WrongLength:
        return FillSlot(texts, SlotImageWrongLength, {std::to_string(failure.length)});
    case Problem::WrongSum:
        return FillSlot(texts, SlotImageWrongSum,
                        {std::to_string(failure.sumStored), std::to_string(failure.sumComputed)});
    // Unreadable carries the system's or reader's own words in reason.
    default:
        return failure.reason;
    }
}

PreflightResult CheckBeforeUpdate(const FileSystem& fs, const ProgramPaths& paths, int updateOption) {
    PreflightResult result;
    // Option 0 sends both, 1 only firmware, 2 only the configuration. Any other value sends
    // neither, yet the updater and image checks still run.
    const bool sendsFirmware = updateOption == 0 || updateOption == 1;
    const bool sendsConfiguration = updateOption == 0 || updateOption == 2;
    result.failure = CheckUpdater(UpdaterPath(paths.Exe_Dir));
    if (!result.failure && sendsFirmware)
        result.failure = CheckFirmware(FirmwareFilePath(paths.Master_Dir), result);
    if (!result.failure) {
        // The image is checked for every option, and its sum and digest are copied even though
        // they stay zero or empty on failure.
        ImageFileCheck image = CheckImageFile(fs, BankFilePath(paths.Active_Conf_Dir));
        result.failure = std::move(image.failure);
        result.imageSum = image.sum;
        result.imageSha256 = std::move(image.sha256);
    }
    // The same test the image loader makes before it reads the settings.
    if (!result.failure && sendsConfiguration && !fs.exists(paths.Conf_File))
        result.defaults = DefaultsNotice(paths.Conf_File);
    return result;
}

std::string PreflightMessage(const PreflightFailure& failure, const SlotTexts& texts) {
    // Gives the title naming the file, a blank line, then the problem sentence.
    return FillSlot(texts, TitleSlot(failure.check), {failure.path}) + "\n\n" +
           PreflightProblemText(failure, texts);
}

std::string DefaultsQuestion(const ImageDefaultsNotice& notice, const SlotTexts& texts) {
    return FillSlot(texts, SlotDefaultsQuestion, NoticeArguments(notice));
}

std::string DefaultsRefusal(const ImageDefaultsNotice& notice, const SlotTexts& texts) {
    return FillSlot(texts, SlotDefaultsRefused, NoticeArguments(notice));
}

} // namespace ruz
