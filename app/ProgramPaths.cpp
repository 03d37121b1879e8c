/*
 * Derives every program and configuration path by joining the layout constants to a base folder,
 * so each name is spelled in one place. SetUpProgramFolders is the only function that touches the
 * disk: it creates the three program folders when they are missing. The rest only build strings.
 */
#include "app/ProgramPaths.h"

#include "platform/FileSystem.h"

namespace ruz {

// Pure string work: only the four folder fields are set, Active_Conf_Dir and Conf_File stay empty,
// and settingsWritable keeps its default.
ProgramPaths ProgramFolders(const std::string& exeDir) {
    ProgramPaths paths;
    paths.Exe_Dir = exeDir;
    paths.Master_Dir = JoinPath(exeDir, MasterFolderName);
    paths.Projects_Dir = JoinPath(exeDir, ProjectsFolderName);
    paths.Language_Dir = JoinPath(exeDir, LanguageFolderName);
    return paths;
}

void SetUpProgramFolders(ProgramPaths& paths, const std::string& exeDir, FileSystem& fs) {
    // Computes into a separate value and moves the folders in one by one, so Active_Conf_Dir,
    // Conf_File and settingsWritable in paths are left untouched.
    ProgramPaths folders = ProgramFolders(exeDir);
    paths.Exe_Dir = std::move(folders.Exe_Dir);
    // The field is assigned before the existence check, so it holds the path even when the folder
    // could not be created.
    const auto ensure = [&fs](std::string& field, std::string path) {
        field = std::move(path);
        // A folder that cannot be made tells where it is used: a new configuration in PROJECTS
        // reports it, and without LANGUAGE the built-in texts serve.
        if (!fs.exists(field))
            (void)fs.createDirectory(field);
    };
    ensure(paths.Master_Dir, std::move(folders.Master_Dir));
    ensure(paths.Projects_Dir, std::move(folders.Projects_Dir));
    ensure(paths.Language_Dir, std::move(folders.Language_Dir));
}

std::string SettingsFilePath(const ProgramPaths& paths) {
    return JoinPath(paths.Exe_Dir, SettingsFileName);
}

std::string UpdateJobPath(const std::string& exeDir) {
    return JoinPath(exeDir, UpdateJobFileName);
}

std::string UpdaterPath(const std::string& exeDir) {
    return JoinPath(exeDir, std::string(UpdaterName) + ProgramFileSuffix);
}

std::string UpdateLockPath(const std::string& exeDir) {
    return JoinPath(exeDir, UpdateLockFileName);
}

std::string FirmwareFilePath(const std::string& masterDir) {
    return JoinPath(masterDir, FirmwareFileName);
}

std::string ConfFilePath(const std::string& confDir) {
    return JoinPath(confDir, ConfFileName);
}

std::string BinFolderPath(const std::string& confDir) {
    return JoinPath(confDir, BinFolderName);
}

std::string BankFilePath(const std::string& confDir) {
    // Goes through BinFolderPath, so the bank file always sits in whatever folder that function
    // names.
    return JoinPath(BinFolderPath(confDir), BankFileName);
}

} // namespace ruz
