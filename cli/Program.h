#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace ruz::cli {

// `ruzovuredu-cli COMMAND ARGS...`, `--help` and `--version`; args are the words after the
// program's name. Returns the exit code: 0 done, 1 the operation failed, 2 usage error.
int RunProgram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace ruz::cli
