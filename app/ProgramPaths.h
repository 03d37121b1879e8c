#pragma once

#include <string>

namespace ruz {

class FileSystem;

// The program's folders and the active configuration's paths. Folder paths never end in a
// separator; an empty Active_Conf_Dir means no configuration is active.
struct ProgramPaths {
    std::string Exe_Dir;
    std::string Master_Dir;
    std::string Projects_Dir;
    std::string Language_Dir;
    std::string Active_Conf_Dir;
    std::string Conf_File;
    // False in a run whose settings file could neither be read nor set aside: the run then never
    // writes it, so the user's file is not replaced by defaults.
    bool settingsWritable = true;
};

// Derives Master_Dir, Projects_Dir and Language_Dir below the program folder and creates each one
// that is missing (one level), in that order. A folder that cannot be created is passed over: the
// steps that need it later fail on their own.
void SetUpProgramFolders(ProgramPaths& paths, const std::string& exeDir, FileSystem& fs);

// Conf_File := Active_Conf_Dir + "/ParGen.xml"; run after every change of Active_Conf_Dir.
void Set_Files(ProgramPaths& paths);

// Where the program settings file lives.
std::string SettingsFilePath(const ProgramPaths& paths);

} // namespace ruz
