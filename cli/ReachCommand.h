#pragma once

#include "cli/CommandLine.h"

#include <ostream>
#include <string>
#include <vector>

namespace ruz {
class EchoSweep;
} // namespace ruz

namespace ruz::cli {

// `reach ADDRESS... [--json]`: checks every address at once as the update does, A.B.C.D/N standing
// for the subnet's host addresses (N from 22 to 32), and prints one line per address in the order
// given. Exit 0 when every address answered, 1 when any did not, 2 for a usage error.
Command ReachCommand();
int RunReach(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The same over the echo sweep given.
Command ReachCommandWith(EchoSweep& echo);

} // namespace ruz::cli
