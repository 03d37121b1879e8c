#pragma once

#include "platform/Result.h"

#include <array>
#include <string>
#include <string_view>

namespace ruz {

class FileSystem;
class XmlDocument;
struct ProgramPaths;

// What the user asked the update for.
// The update dialog's choices in its list's order; each one's number is its place in the list.
inline constexpr std::array<std::string_view, 3> UpdateOptionNames = {"firmware+configuration", "firmware",
                                                                      "configuration"};

struct UpdateRequest {
    std::string host;     // the four address fields joined with ".", exactly as typed
    int updateOption = 0; // 0 firmware + configuration, 1 firmware, 2 configuration
    bool readBack = false;
};

// Empties the document and builds the job: the device, its ports and protection, and the firmware
// and/or configuration operation for the option (none for an option outside 0 to 2).
void BuildUpdateJob(XmlDocument& doc, const UpdateRequest& request, const ProgramPaths& paths);

// Builds the job and replaces the file at path atomically.
Result<void> WriteUpdateJob(FileSystem& fs, XmlDocument& doc, const std::string& path,
                            const UpdateRequest& request, const ProgramPaths& paths);

// The job of an update attempt that passed the check, written to Exe_Dir/Ethernet_Update.xml.
Result<void> Compile_XML_Parameter(FileSystem& fs, XmlDocument& doc, const UpdateRequest& request,
                                   const ProgramPaths& paths);

} // namespace ruz
