/*
 * Converts ProgramSettings to and from an XML document and reads and writes the settings file.
 * Reading takes each value on its own, so a missing or malformed element costs only that value,
 * while writing rebuilds the whole document. ReadProgramSettingsFile tells a missing file
 * (defaults, success) from an unreadable one (error). LoadProgramSettings turns both into
 * defaults, and SaveProgramSettings checks settingsWritable before saving.
 */
#include "app/ProgramSettings.h"

#include "app/ProgramPaths.h"
#include "platform/FileSystem.h"
#include "platform/Xml.h"

#include <utility>

namespace ruz {
namespace {

// The value element's text, or the fallback when the group or the element is missing or holds
// anything but a single piece of text.
std::string readText(const XmlNode& root, const char* group, const char* name, const std::string& fallback) {
    return root.child(group).child(name).soleText().value_or(fallback);
}

bool readFlag(const XmlNode& root, const char* name) {
    // Only the exact text "1" turns a flag on: "true", " 1" or "2" all read as off, and a missing
    // element falls back to "0".
    return readText(root, "lastinternet", name, "0") == "1";
}

void writeText(XmlNode& group, const char* name, const std::string& text) {
    group.appendElement(name).setText(text);
}

} // namespace

ProgramSettings ReadProgramSettings(const XmlDocument& doc) {
    // A default-constructed value supplies the fallbacks, so the defaults are defined only by the
    // struct's initialisers.
    const ProgramSettings defaults;
    // Only the first top-level node is searched, and its element name is not checked, so a root
    // other than Conf_Settings still yields its values.
    const XmlNode root = doc.firstTopLevelNode();
    ProgramSettings settings;
    settings.projectname = readText(root, "lastproj", "projectname", defaults.projectname);
    settings.ipaddress = readText(root, "lastipadd", "ipaddress", defaults.ipaddress);
    settings.language = readText(root, "lastlang", "language", defaults.language);
    settings.enable_internet = readFlag(root, "enable_internet");
    settings.enable_update = readFlag(root, "enable_update");
    settings.enable_jump_field_tables = readFlag(root, "enable_jump_field_tables");
    settings.Double_Click_Auto_Size = readFlag(root, "Double_Click_Auto_Size");
    return settings;
}

void BuildProgramSettings(const ProgramSettings& settings, XmlDocument& doc) {
    // Clearing first means a reused document keeps no old nodes.
    doc.clear();
    XmlNode root = doc.appendElement("Conf_Settings");
    XmlNode lastproj = root.appendElement("lastproj");
    writeText(lastproj, "projectname", settings.projectname);
    XmlNode lastipadd = root.appendElement("lastipadd");
    writeText(lastipadd, "ipaddress", settings.ipaddress);
    XmlNode lastlang = root.appendElement("lastlang");
    writeText(lastlang, "language", settings.language);
    XmlNode flags = root.appendElement("lastinternet");
    // Writes "1" or "0", the texts readFlag maps back, so a save followed by a read returns each
    // flag unchanged.
    const auto flag = [](bool on) { return std::string(on ? "1" : "0"); };
    writeText(flags, "enable_internet", flag(settings.enable_internet));
    writeText(flags, "enable_update", flag(settings.enable_update));
    writeText(flags, "enable_jump_field_tables", flag(settings.enable_jump_field_tables));
    writeText(flags, "Double_Click_Auto_Size", flag(settings.Double_Click_Auto_Size));
}

Result<ProgramSettings> ReadProgramSettingsFile(const FileSystem& fs, const std::string& path) {
    // A missing file is the normal first run: defaults and success, not an error.
    if (!fs.exists(path))
        return ProgramSettings{};
    XmlDocument doc;
    if (Result<void> loaded = LoadXmlFile(fs, path, doc); !loaded)
        return Error{loaded.error()};
    return ReadProgramSettings(doc);
}

ProgramSettings LoadProgramSettings(const FileSystem& fs, const std::string& path) {
    Result<ProgramSettings> read = ReadProgramSettingsFile(fs, path);
    // Any read failure gives the defaults, and the reason is dropped.
    return read ? std::move(read).value() : ProgramSettings{};
}

Result<void> Save_Setting(FileSystem& fs, const std::string& path, const ProgramSettings& settings) {
    XmlDocument doc;
    BuildProgramSettings(settings, doc);
    return SaveXmlFile(fs, path, doc);
}

Result<void> SaveProgramSettings(FileSystem& fs, const ProgramPaths& paths, const ProgramSettings& settings) {
    if (!paths.settingsWritable)
        return {};
    return Save_Setting(fs, SettingsFilePath(paths), settings);
}

} // namespace ruz
