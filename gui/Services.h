#pragma once

namespace ruz {

class FileSystem;
class MessageBoxes;
class ProcessLauncher;
class Shell;
class TickClock;

// The platform services the windows use; the program passes the real ones, tests scripted ones.
struct Services {
    FileSystem& fs;
    MessageBoxes& messages;
    Shell& shell;
    ProcessLauncher& launcher;
    TickClock& clock;
};

} // namespace ruz
