#pragma once

#include <string>

namespace ruz {

struct ProgramPaths;
struct ProgramSettings;

// The one way the active configuration's paths change: Active_Conf_Dir becomes folder (held
// without a trailing separator; empty for none) and Conf_File follows it.
void SetActiveFolder(ProgramPaths& paths, std::string folder);

// Opening or creating a configuration: `name`, a folder in PROJECTS, becomes the active
// configuration and the one the next start restores (projectname). An empty name leaves none
// active and none to restore.
void ActivateConfiguration(ProgramPaths& paths, ProgramSettings& settings, const std::string& name);

} // namespace ruz
