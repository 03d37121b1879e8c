#include "app/Startup.h"

#include "app/ConfigurationName.h"
#include "app/ProgramState.h"
#include "platform/FileSystem.h"

namespace ruz {

bool VersionCheckWanted(const ProgramState& state) {
    return state.settings.enable_internet && state.settings.enable_update;
}

StartupOutcome RunStartup(ProgramState& state, const std::string& exeDir, FileSystem& fs) {
    StartupOutcome outcome;
    SetUpProgramFolders(state.paths, exeDir, fs);
    state.settings = LoadProgramSettings(fs, SettingsFilePath(state.paths));
    outcome.versionCheckTimerOn = VersionCheckWanted(state);
    state.identity = MakeProgramIdentity();

    if (auto loaded =
            LoadLanguage(state.languageTable, state.settings.language, state.paths.Language_Dir, fs);
        !loaded)
        outcome.languageError = loaded.error();

    // projectname keeps the value read even when its folder is gone or the name would lead out of
    // PROJECTS, so it is written back at exit; only the configuration stays closed.
    const std::string& name = state.settings.projectname;
    const std::string folder = JoinPath(state.paths.Projects_Dir, name);
    outcome.configurationRestored = IsConfigurationName(name) && fs.isDirectory(folder);
    state.paths.Active_Conf_Dir = outcome.configurationRestored ? folder : std::string();
    Set_Files(state.paths);
    return outcome;
}

} // namespace ruz
