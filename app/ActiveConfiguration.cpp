/*
 * Changes which configuration is active. The folder and its ParGen.xml path always move together,
 * and ActivateConfiguration also records the name so the next start restores it.
 */
#include "app/ActiveConfiguration.h"

#include "app/ProgramPaths.h"
#include "app/ProgramSettings.h"
#include "platform/FileSystem.h"

#include <utility>

namespace ruz {

void SetActiveFolder(ProgramPaths& paths, std::string folder) {
    paths.Active_Conf_Dir = std::move(folder);
    paths.Conf_File = ConfFilePath(paths.Active_Conf_Dir);
}

void ActivateConfiguration(ProgramPaths& paths, ProgramSettings& settings, const std::string& name) {
    settings.projectname = name;
    // An empty name clears the active folder instead of joining an empty name to Projects_Dir.
    SetActiveFolder(paths, name.empty() ? std::string() : JoinPath(paths.Projects_Dir, name));
}

} // namespace ruz
