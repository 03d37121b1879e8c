#pragma once

#include "cli/CommandLine.h"

#include <ostream>
#include <string>
#include <vector>

namespace ruz::cli {

// `report CONFIG_DIR [--html FILE]`: prints a configuration's commissioning report (its settings
// as Set Communication shows them or the image defaults, its image's sum and SHA-256, its update
// history); --html also writes it as one self-contained page, replacing FILE atomically. Exit 0
// done, 1 CONFIG_DIR is not a configuration folder or FILE cannot be written, 2 usage error.
int RunReport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

Command ReportCommand();

} // namespace ruz::cli
