#pragma once

#include "cli/CommandLine.h"

#include <ostream>
#include <string>
#include <vector>

namespace ruz::cli {

// Each takes the words after its command name and returns the exit code: 0 done, 1 the operation
// failed (one line on err naming the file and the reason; nothing half-written), 2 usage error.

// `compile CONFIG_DIR [--out FILE]`: compiles the configuration as the update does and writes the
// image to FILE, by default CONFIG_DIR/bin/bank.bin.
int RunCompile(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// `inspect FILE [--json]`: decodes an image field by field and checks its length and running sum;
// 1 when the image is not valid.
int RunInspect(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// `settings CONFIG_DIR [--json]`: the communication settings as the dialog would load them.
int RunSettings(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The three for the program's command line.
Command CompileCommand();
Command InspectCommand();
Command SettingsCommand();

} // namespace ruz::cli
