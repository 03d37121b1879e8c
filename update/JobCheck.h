#pragma once

#include <string>
#include <vector>

namespace ruz {

class FileSystem;

// What the stand-in updater finds in a job file.
struct JobCheck {
    std::vector<std::string> plan;     // what would be sent to which address and port, a line each
    std::vector<std::string> problems; // a line each; the job is carried out only without any

    bool ok() const { return problems.empty(); }
};

// Reads the job and checks that it is complete, that the device address is a numeric IPv4
// address, that each file it names exists and that a configuration image is a valid one.
JobCheck CheckUpdateJob(const FileSystem& fs, const std::string& jobPath);

} // namespace ruz
