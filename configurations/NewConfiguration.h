#pragma once

#include <string>

namespace ruz {

class FileSystem;
struct ProgramPaths;
struct ProgramSettings;

enum class NewConfigurationOutcome {
    Created,
    EmptyName,     // slot 107
    AlreadyExists, // slot 106
    NotCreated,    // slot 105: the name would leave PROJECTS, or the platform refused the folder
};

// The LanguageTable slot of the message that reports an outcome other than Created.
int MessageSlot(NewConfigurationOutcome outcome);

// Creates the configuration folder `name` (taken exactly as typed) with an empty bin folder and
// makes it the active configuration. Any outcome but Created leaves disk and state untouched.
NewConfigurationOutcome CreateConfiguration(FileSystem& fs, ProgramPaths& paths, ProgramSettings& settings,
                                            const std::string& name);

} // namespace ruz
