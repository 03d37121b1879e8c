#include "configurations/NewConfiguration.h"

#include "app/ActiveConfiguration.h"
#include "app/ConfigurationName.h"
#include "app/ProgramPaths.h"
#include "app/ProgramSettings.h"
#include "platform/FileSystem.h"

namespace ruz {

int MessageSlot(NewConfigurationOutcome outcome) {
    switch (outcome) {
    case NewConfigurationOutcome::EmptyName:
        return 107;
    case NewConfigurationOutcome::AlreadyExists:
        return 106;
    case NewConfigurationOutcome::NotCreated:
    case NewConfigurationOutcome::Created:
        break;
    }
    return 105;
}

NewConfigurationOutcome CreateConfiguration(FileSystem& fs, ProgramPaths& paths, ProgramSettings& settings,
                                            const std::string& name) {
    if (name.empty())
        return NewConfigurationOutcome::EmptyName;
    // Checked first: ".." always exists, yet it is no name a configuration can have.
    if (!IsConfigurationName(name))
        return NewConfigurationOutcome::NotCreated;
    const std::string folder = JoinPath(paths.Projects_Dir, name);
    if (fs.isDirectory(folder))
        return NewConfigurationOutcome::AlreadyExists;
    if (!fs.createDirectory(folder))
        return NewConfigurationOutcome::NotCreated;
    // A missing bin matters only when the image is written, and that step fails on its own then.
    (void)fs.createDirectories(BinFolderPath(folder));
    ActivateConfiguration(paths, settings, name);
    return NewConfigurationOutcome::Created;
}

} // namespace ruz
