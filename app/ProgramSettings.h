#pragma once

#include "platform/Result.h"

#include <string>

namespace ruz {

class FileSystem;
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

// Reads the settings file. A missing file, one that cannot be read and one that is not well-formed
// all give the defaults: every value has one the program works with, and the file is rewritten
// whole at the next save.
ProgramSettings LoadProgramSettings(const FileSystem& fs, const std::string& path);

// Writes the settings file, replacing the old one atomically.
Result<void> Save_Setting(FileSystem& fs, const std::string& path, const ProgramSettings& settings);

} // namespace ruz
