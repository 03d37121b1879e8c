/*
 * Numbers the language slots of the update's messages, which run from 649 to 670 in steps of one.
 */
#pragma once

#include "lang/SlotTexts.h"

namespace ruz {

// Language slots of the update's checks, outcomes and records.
inline constexpr int SlotUpdaterNotReady = 649;
// The English table and FillSlot callers refer to a slot by these constants, so a text's slot must
// not change on its own.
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

} // namespace ruz
