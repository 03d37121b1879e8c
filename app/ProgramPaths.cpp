#include "app/ProgramPaths.h"

#include "platform/FileSystem.h"

namespace ruz {

void SetUpProgramFolders(ProgramPaths& paths, const std::string& exeDir, FileSystem& fs) {
    paths.Exe_Dir = exeDir;
    const auto ensure = [&fs](std::string& field, std::string path) {
        field = std::move(path);
        if (!fs.exists(field))
            (void)fs.createDirectory(field);
    };
    ensure(paths.Master_Dir, JoinPath(exeDir, "MASTER"));
    ensure(paths.Projects_Dir, JoinPath(exeDir, "PROJECTS"));
    ensure(paths.Language_Dir, JoinPath(exeDir, "LANGUAGE"));
}

void Set_Files(ProgramPaths& paths) {
    paths.Conf_File = JoinPath(paths.Active_Conf_Dir, "ParGen.xml");
}

std::string SettingsFilePath(const ProgramPaths& paths) {
    return JoinPath(paths.Exe_Dir, "Ruzovuredu.xml");
}

} // namespace ruz
