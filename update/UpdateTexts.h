#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ruz {

// Language slots of the update's checks, outcomes and records.
inline constexpr int SlotUpdaterNotReady = 649;
inline constexpr int SlotFirmwareNotReady = 650;
inline constexpr int SlotImageNotValid = 651;
inline constexpr int SlotFileMissing = 652;
inline constexpr int SlotNotRegularFile = 653;
inline constexpr int SlotNotExecutable = 654;
inline constexpr int SlotFileEmpty = 655;
inline constexpr int SlotImageWrongLength = 656;
inline constexpr int SlotImageWrongSum = 657;
inline constexpr int SlotDefaultsQuestion = 658;
inline constexpr int SlotDefaultsRefused = 659;
inline constexpr int SlotAddressInvalid = 660;
inline constexpr int SlotUpdaterExitCode = 661;
inline constexpr int SlotUpdaterSignal = 662;
inline constexpr int SlotUpdaterStillRunning = 663;
inline constexpr int SlotUpdateBusy = 664;
inline constexpr int SlotUpdateLockFailed = 665;
inline constexpr int SlotInterfacesHeader = 666;
inline constexpr int SlotNoInterfaceOnSubnet = 667;
inline constexpr int SlotInterfaceOnSubnet = 668;
inline constexpr int SlotHistoryNotWritten = 669;
inline constexpr int SlotHistoryNotOurs = 670;

// Where the messages take their sentences from: a slot's text, such as the language table's.
using SlotTexts = std::function<std::string(int slot)>;

class LanguageTable;

// The built-in English text of a slot, as the language table holds it before a language file is
// read; empty for a slot without one.
std::string EnglishUpdateText(int slot);
// The texts of the language in use. The table must outlive the result.
SlotTexts TableTexts(const LanguageTable& table);

// The slot's text with %1 to %9 replaced by the arguments. An argument the text does not place is
// added on a line of its own: a text that ends in ":" thus puts a path or a reason below itself (a
// language file holds one line per text), and a translation that lost a placeholder still shows
// the value.
std::string FillSlot(const SlotTexts& texts, int slot, const std::vector<std::string>& args = {});

} // namespace ruz
