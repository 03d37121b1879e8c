#pragma once

#include "cli/CommandLine.h"

#include <ostream>
#include <string>
#include <vector>

namespace ruz::cli {

// `batch PLAN.csv --check`: checks a commissioning plan against the program folder's PROJECTS,
// writing and sending nothing: prints every error by line, column and value, then each row that
// changes an existing configuration with its values before and after. Exit 0 when the plan is
// sound, 1 otherwise, 2 for a usage error.
Command BatchCommand();
int RunBatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The same with the program folder given.
Command BatchCommandIn(const std::string& programDir);

} // namespace ruz::cli
