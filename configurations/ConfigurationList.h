#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ruz {

class FileSystem;
struct ProgramPaths;

// The names of the configuration folders in projectsDir, in the order the platform lists them:
// folders and links to folders, without hidden entries, "." and "..". Unsorted on purpose: the
// list shows what the platform shows. An unreadable or missing folder gives an empty list.
std::vector<std::string> Load_Existing_Configuration(const FileSystem& fs, const std::string& projectsDir);

// Upper-cases the letters a to z only; every other byte, UTF-8 sequences included, stays.
std::string UpperCaseAtoZ(std::string_view text);

// Index of the first entry of SL equal to snc when a to z are compared without case, or -1.
int Search_Open_Conf(const std::vector<std::string>& SL, std::string_view snc);

// The active configuration's folder name: Active_Conf_Dir after Projects_Dir and the separator.
// Empty when none is active or the active folder lies outside Projects_Dir.
std::string ActiveConfigurationName(const ProgramPaths& paths);

// The entry to pre-select when the list is shown: the active one, else the first, else -1.
int PreselectedIndex(const std::vector<std::string>& SL, std::string_view activeName);

} // namespace ruz
