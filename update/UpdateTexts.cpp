/*
 * Holds the English text of each update language slot and fills a slot's numbered placeholders.
 * EnglishUpdateText finds a slot's text by its number in a fixed table. FillSlot takes its text
 * from whichever SlotTexts lookup it is given, puts the arguments in place of %1 to %9, and
 * appends any argument the text did not use.
 */
#include "update/UpdateTexts.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace ruz {
namespace {

// Each slot from 649 to 670 appears once. %N in a text stands for the Nth argument given to
// FillSlot.
constexpr std::array<std::pair<int, std::string_view>, 22> EnglishTexts{{
    {SlotUpdaterNotReady, "The update program of the device's maker is needed to update the device. Place it "
                          "here and make it executable:\n%1"},
    {SlotFirmwareNotReady,
     "The device firmware file is needed for this update. It comes with the program; place it here:\n%1"},
    {SlotImageNotValid,
     "The configuration image is not valid. Compile the configuration again (Update Device "
     "does it):\n%1"},
    {SlotFileMissing, "The file does not exist."},
    {SlotNotRegularFile, "It is not a regular file."},
    {SlotNotExecutable, "It is not executable."},
    {SlotFileEmpty, "The file is empty."},
    {SlotImageWrongLength, "It holds %1 bytes instead of 2048."},
    {SlotImageWrongSum, "Its stored sum %1 differs from the sum of its bytes, %2."},
    {SlotDefaultsQuestion,
     "This configuration has no saved communication settings (ParGen.xml), so the device will receive the "
     "image's built-in settings:\n\nIP address %1, subnet mask %2\nRS232 %3 bit/s, RS422 %4 bit/s\n\nThey "
     "differ from what Set Communication shows. Send them to the device anyway?"},
    {SlotDefaultsRefused,
     "This configuration has no saved communication settings (ParGen.xml), so the device would receive the "
     "image's built-in settings: IP address %1, subnet mask %2, RS232 %3 bit/s, RS422 %4 bit/s. Nothing was "
     "sent; give --allow-defaults to send them."},
    {SlotAddressInvalid,
     "\"%1\" is not an IPv4 address: four numbers from 0 to 255 separated by dots are needed."},
    {SlotUpdaterExitCode,
     "The update program ended with the error code %1. The device may not have been updated."},
    {SlotUpdaterSignal,
     "The update program was stopped by signal %1 (%2). The device may not have been updated."},
    {SlotUpdaterStillRunning, "The update program is still running after %1 seconds. It goes on by itself; "
                              "another update can start only when it has ended."},
    {SlotUpdateBusy, "Another update is running (it holds %1). Start this update when that one has ended."},
    {SlotUpdateLockFailed, "The update cannot start, as it cannot make sure that no other update runs:\n%1"},
    {SlotInterfacesHeader, "IPv4 network interfaces of this computer:"},
    {SlotNoInterfaceOnSubnet, "No network interface of this computer is on a subnet with %1."},
    {SlotInterfaceOnSubnet, "The interface %1 (%2) is on a subnet with %3."},
    {SlotHistoryNotWritten, "The update was not recorded in its history %1:\n%2"},
    {SlotHistoryNotOurs,
     "The update was not recorded: %1 is not an update history of this program (its first "
     "line differs). The file was left as it is."},
}};

} // namespace

std::string EnglishUpdateText(int slot) {
    const auto found = std::find_if(EnglishTexts.begin(), EnglishTexts.end(),
                                    [slot](const auto& entry) { return entry.first == slot; });
    // A slot that is not in the table gives an empty string.
    return found == EnglishTexts.end() ? std::string() : std::string(found->second);
}

std::string FillSlot(const SlotTexts& texts, int slot, const std::vector<std::string>& args) {
    const std::string text = texts(slot);
    std::string filled;
    std::vector<bool> placed(args.size(), false);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only the single character after % is read as the number. So "%10" is argument 1 followed
        // by "0", a % followed by a non-digit stays as written, and a % at the very end is copied
        // as is.
        const std::size_t number = i + 1 < text.size() && text[i] == '%' ? std::size_t(text[i + 1] - '0') : 0;
        // A number larger than the argument count stays literal; with two arguments, "%3" is
        // copied unchanged.
        if (number >= 1 && number <= 9 && number <= args.size()) {
            filled += args[number - 1];
            placed[number - 1] = true;
            ++i;
        } else {
            filled += text[i];
        }
    }
    // Each unused argument goes on its own line. The text "The file does not exist." with one
    // argument "/x" becomes "The file does not exist.\n/x", and an empty text gets its first
    // argument without a leading newline.
    for (std::size_t n = 0; n < args.size(); ++n)
        if (!placed[n])
            filled += (filled.empty() ? "" : "\n") + args[n];
    return filled;
}

} // namespace ruz
