#pragma once

#include "app/StartProgram.h"
#include "cli/CommandLine.h"

#include <ostream>
#include <string>
#include <vector>

namespace ruz {
class EchoClient;
class EchoSweep;
class NetworkInterfaces;
class ProcessLauncher;
class TickClock;
} // namespace ruz

namespace ruz::cli {

// `batch PLAN.csv [--check] [--quiet] [--report FILE]`: commissions the devices of a plan, one CSV row each,
// with the program folder's PROJECTS, MASTER and updater. The plan is checked first: every error by line,
// column and value, and with --check nothing more (nothing written, nothing sent) but the values each
// row would change in an existing configuration. Otherwise, on a sound plan: each configuration
// written as Set Communication saves it (the previous ParGen.xml kept as ParGen.xml.bak) and its
// bank.bin compiled; every device's address checked at once; then, row by row in plan order, the
// update of each device that answered, as `update` runs it. A progress line per row on stderr
// unless --quiet; at the end a table of every row's outcome, which --report FILE also writes as one
// HTML page with each configuration's report. Exit 0 when the plan is sound and, past
// --check, every row's updater ended with code 0; 1 otherwise; 2 for a usage error.
Command BatchCommand();
int RunBatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The same with the program folder and the system services given.
struct BatchCommandSetup {
    std::string programDir;
    EchoSweep& sweep;
    EchoClient& echo;
    ProcessLauncher& launcher;
    TickClock& clock;
    const NetworkInterfaces& interfaces;
    unsigned updaterLimitMs = StartProgramLimitMs; // tests shorten it
};
Command BatchCommandWith(const BatchCommandSetup& setup);

} // namespace ruz::cli
