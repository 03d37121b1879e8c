#pragma once

#include "platform/Result.h"

#include <string>

namespace ruz {

class FileSystem;
struct ProgramPaths;
class XmlDocument;

inline constexpr const char* DefaultIpAddress = "192.168.2.205";
inline constexpr const char* DefaultLanguage = "English";

// The values kept between runs in Ruzovuredu.xml; field names are their element names.
struct ProgramSettings {
    std::string projectname;
    std::string ipaddress = DefaultIpAddress;
    std::string language = DefaultLanguage;
    bool enable_internet = false;
    bool enable_update = false;
    bool enable_jump_field_tables = false;
    bool Double_Click_Auto_Size = false;

    bool operator==(const ProgramSettings&) const = default;
};

// Reads each value on its own from the document's first top-level node; whatever is missing
// takes its default, and a flag is on only for the text "1".
ProgramSettings ReadProgramSettings(const XmlDocument& doc);

// Builds the settings document: root Conf_Settings with lastproj, lastipadd, lastlang, lastinternet.
void BuildProgramSettings(const ProgramSettings& settings, XmlDocument& doc);

// Reads the settings file; a missing file gives the defaults. The reason when the file exists but
// cannot be read or is not well-formed.
Result<ProgramSettings> ReadProgramSettingsFile(const FileSystem& fs, const std::string& path);

// The settings in the file, or the defaults whenever it cannot be read: for readers that only need
// a value that works and never write the file back.
ProgramSettings LoadProgramSettings(const FileSystem& fs, const std::string& path);

// Writes the settings file, replacing the old one atomically.
Result<void> Save_Setting(FileSystem& fs, const std::string& path, const ProgramSettings& settings);

// Save_Setting into the program folder, unless this run must leave the settings file alone (see
// ProgramPaths::settingsWritable): then it writes nothing and succeeds.
Result<void> SaveProgramSettings(FileSystem& fs, const ProgramPaths& paths, const ProgramSettings& settings);

} // namespace ruz
