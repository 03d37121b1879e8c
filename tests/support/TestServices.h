#pragma once

#include "gui/Services.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Process.h"

#include "RecordingShell.h"
#include "ScriptedMessageBoxes.h"

namespace ruz::test {

// The platform services a window test hands to its windows: real files, processes and clock,
// scripted message boxes and a shell that only records what it would open.
struct TestServices {
    PosixFileSystem fs;
    ScriptedMessageBoxes messages;
    RecordingShell shell;
    PosixProcessLauncher launcher;
    SystemClock clock;

    Services services() { return {fs, messages, shell, launcher, clock}; }
};

} // namespace ruz::test
