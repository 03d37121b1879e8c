#pragma once

#include "cli/CommandLine.h"

#include <ostream>
#include <string>
#include <vector>

namespace ruz::cli {

// `lang-check FILE [--json]`; args are the words after "lang-check". Returns the exit code:
// 0 read, 1 the file cannot be read, 2 usage error.
int RunLangCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// The same for the program's command line.
Command LangCheckCommand();

} // namespace ruz::cli
