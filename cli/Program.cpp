/*
 * Gathers the nine subcommands, built afresh on every call, and hands them with the arguments to
 * RunCommandLine, whose exit code is returned unchanged.
 */
#include "cli/Program.h"

#include "cli/BatchCommand.h"
#include "cli/CommandLine.h"
#include "cli/ImageCommands.h"
#include "cli/LangCheck.h"
#include "cli/ReachCommand.h"
#include "cli/ReportCommand.h"
#include "cli/UpdateCommands.h"

namespace ruz::cli {

int RunProgram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const Command commands[] = {LangCheckCommand(), CompileCommand(), InspectCommand(),
                                SettingsCommand(),  JobCommand(),     UpdateCommand(),
                                ReportCommand(),    ReachCommand(),   BatchCommand()};
    return RunCommandLine(commands, args, out, err);
}

} // namespace ruz::cli
