#pragma once

#include "app/ProgramPaths.h"
#include "app/StartProgram.h"
#include "cli/CommandLine.h"
#include "lang/LanguageTable.h"
#include "platform/Result.h"

#include <ostream>
#include <string>
#include <vector>

namespace ruz {
class EchoClient;
class FileSystem;
class NetworkInterfaces;
class ProcessLauncher;
class TickClock;
} // namespace ruz

namespace ruz::cli {

// Exit codes as for the other commands: 0 done, 1 the operation failed (the reason on err),
// 2 usage error. The program folder is the folder of the running program.

// `job CONFIG_DIR --ip TEXT --option 0|1|2 [--read-back] [--out FILE]`: writes the update job for
// the address text exactly as given, without checking the device and without starting anything.
// FILE defaults to the program folder's job file.
int RunJob(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// `update CONFIG_DIR --ip TEXT --option 0|1|2 [--read-back] [--allow-defaults]`: the whole update
// without windows: bank.bin, the checks of the updater, firmware and image, the reachability check,
// the job, the updater and the wait for it, recorded in the configuration's update history. Without
// ParGen.xml it refuses unless --allow-defaults is given. Exit 0 only when the updater ended with
// code 0; its end is printed either way.
int RunUpdate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The same with the program folder, and for `update` the system services, given.
struct UpdateCommandSetup {
    std::string programDir;
    EchoClient& echo;
    ProcessLauncher& launcher;
    TickClock& clock;
    const NetworkInterfaces& interfaces;
    unsigned updaterLimitMs = StartProgramLimitMs; // tests shorten it
};
int RunJobIn(const std::string& programDir, const std::vector<std::string>& args, std::ostream& out,
             std::ostream& err);
int RunUpdateWith(const UpdateCommandSetup& setup, const std::vector<std::string>& args, std::ostream& out,
                  std::ostream& err);

// The program folder's paths with the configuration's folder, made a full path, as the active one.
Result<ProgramPaths> UpdatePaths(const std::string& programDir, const std::string& configDir);
// The configurator's texts in the language it was last set to.
LanguageTable ProgramTexts(const FileSystem& fs, const ProgramPaths& paths);
// A message box text on one line.
std::string OneLine(std::string text);

// The two for the program's command line.
Command JobCommand();
Command UpdateCommand();

} // namespace ruz::cli
