#include "app/Startup.h"

#include "app/ActiveConfiguration.h"
#include "app/ConfigurationName.h"
#include "app/ProgramState.h"
#include "platform/FileSystem.h"

#include <utility>

namespace ruz {
namespace {

// A settings file that exists but could not be read, and what became of it.
struct UnreadableSettings {
    std::string reason;        // names the file
    std::string copy;          // where the file was set aside
    std::string setAsideError; // why it could not be set aside; empty when it was
};

// Reads Ruzovuredu.xml into the settings. A file that cannot be read or is not well-formed is set
// aside beside itself first, since the defaults that take its place are saved at exit; when even
// that fails the file stays as it is and this run does not write it.
std::optional<UnreadableSettings> ReadSettings(ProgramState& state, FileSystem& fs) {
    const std::string path = SettingsFilePath(state.paths);
    Result<ProgramSettings> read = ReadProgramSettingsFile(fs, path);
    state.paths.settingsWritable = true;
    if (read) {
        state.settings = std::move(read).value();
        return std::nullopt;
    }
    state.settings = ProgramSettings{};
    UnreadableSettings problem{read.error(), path + ".bad", {}};
    const Result<void> renamed = fs.renameFile(path, problem.copy);
    if (!renamed)
        problem.setAsideError = renamed.error();
    state.paths.settingsWritable = renamed.ok();
    return problem;
}

// Told once, in the language in use: what could not be read, why, and where the file is now.
std::string SettingsMessage(const UnreadableSettings& problem, const LanguageTable& texts) {
    std::string message = texts.text(27) + "\n\n" + problem.reason + "\n\n";
    if (problem.setAsideError.empty())
        return message + texts.text(28) + "\n" + problem.copy;
    return message + texts.text(29) + "\n" + problem.setAsideError;
}

} // namespace

bool VersionCheckWanted(const ProgramState& state) {
    return state.settings.enable_internet && state.settings.enable_update;
}

StartupOutcome RunStartup(ProgramState& state, const std::string& exeDir, FileSystem& fs) {
    StartupOutcome outcome;
    SetUpProgramFolders(state.paths, exeDir, fs);
    const std::optional<UnreadableSettings> unreadable = ReadSettings(state, fs);
    outcome.versionCheckTimerOn = VersionCheckWanted(state);
    state.identity = MakeProgramIdentity();

    if (auto loaded =
            LoadLanguage(state.languageTable, state.settings.language, state.paths.Language_Dir, fs);
        !loaded)
        outcome.languageError = loaded.error();
    if (unreadable)
        outcome.settingsError = SettingsMessage(*unreadable, state.languageTable);

    // projectname keeps the value read even when its folder is gone or the name would lead out of
    // PROJECTS, so it is written back at exit; only the configuration stays closed.
    const std::string& name = state.settings.projectname;
    const std::string folder = JoinPath(state.paths.Projects_Dir, name);
    outcome.configurationRestored = IsConfigurationName(name) && fs.isDirectory(folder);
    SetActiveFolder(state.paths, outcome.configurationRestored ? folder : std::string());
    return outcome;
}

} // namespace ruz
