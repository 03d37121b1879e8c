#pragma once

#include <optional>
#include <string>

namespace ruz {

class FileSystem;
struct ProgramState;

// What the main window shows and arms once the start-up sequence has run.
struct StartupOutcome {
    bool versionCheckTimerOn = false;
    bool configurationRestored = false;
    // Set when a language file exists but could not be read; the built-in texts are in use.
    std::optional<std::string> languageError;
    // Set when Ruzovuredu.xml exists but could not be read: the whole message for the user, in the
    // language in use, naming the file, the reason and where the file was set aside (or that it
    // could not be, and that this run will not save the settings). The defaults are in use.
    std::optional<std::string> settingsError;
};

// The version-check timer runs only while both internet flags are on.
bool VersionCheckWanted(const ProgramState& state);

// The start-up sequence, in order: folders, settings, timer decision, identity, language, last
// configuration, Conf_File. The main window applies the outcome to its controls and shows its
// messages.
StartupOutcome RunStartup(ProgramState& state, const std::string& exeDir, FileSystem& fs);

} // namespace ruz
