#pragma once

#include <string>

namespace ruz {

class FileSystem;

// The program folder's layout, known here alone, so that the windows and the command line agree
// on where each file is.
inline constexpr const char* MasterFolderName = "MASTER";     // the device firmware
inline constexpr const char* ProjectsFolderName = "PROJECTS"; // one folder per configuration
inline constexpr const char* LanguageFolderName = "LANGUAGE"; // NAME.lng and NAME.bmp
inline constexpr const char* SettingsFileName = "Ruzovuredu.xml";
inline constexpr const char* UpdateJobFileName = "Ethernet_Update.xml";
// The updater beside the configurator; a real installation puts the maker's program there.
inline constexpr const char* UpdaterName = "Ethernet_Update";
inline constexpr const char* UpdateLockFileName = "Ethernet_Update.lock";
inline constexpr const char* FirmwareFileName = "sim40820.sim"; // in MASTER

// A configuration folder's layout.
inline constexpr const char* ConfFileName = "ParGen.xml";
inline constexpr const char* BinFolderName = "bin";
inline constexpr const char* BankFileName = "bank.bin"; // in bin

// The program's folders and the active configuration's paths. Folder paths never end in a
// separator; an empty Active_Conf_Dir means no configuration is active. Active_Conf_Dir and
// Conf_File change together, through app/ActiveConfiguration.h.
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

// The folders below the program folder exeDir, without touching the disk; no configuration active.
ProgramPaths ProgramFolders(const std::string& exeDir);

// Derives Master_Dir, Projects_Dir and Language_Dir below the program folder and creates each one
// that is missing (one level), in that order. A folder that cannot be created is passed over: the
// steps that need it later fail on their own.
void SetUpProgramFolders(ProgramPaths& paths, const std::string& exeDir, FileSystem& fs);

// Where the program settings file lives.
std::string SettingsFilePath(const ProgramPaths& paths);
// Exe_Dir/Ethernet_Update.xml
std::string UpdateJobPath(const std::string& exeDir);
// Exe_Dir/Ethernet_Update with the platform's suffix for programs.
std::string UpdaterPath(const std::string& exeDir);
// Exe_Dir/Ethernet_Update.lock
std::string UpdateLockPath(const std::string& exeDir);
// Master_Dir/sim40820.sim
std::string FirmwareFilePath(const std::string& masterDir);

// confDir/ParGen.xml
std::string ConfFilePath(const std::string& confDir);
// confDir/bin
std::string BinFolderPath(const std::string& confDir);
// confDir/bin/bank.bin
std::string BankFilePath(const std::string& confDir);

} // namespace ruz
