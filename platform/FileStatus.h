#pragma once

#include <cstdint>
#include <string>

namespace ruz {

// What the system says about a path, links followed.
struct FileStatus {
    int error = 0; // the errno value when it cannot be looked at (ENOENT: nothing is there)
    bool isRegularFile = false;
    bool isExecutable = false; // this program may run it
    std::uint64_t size = 0;

    bool exists() const { return error == 0; }
};

FileStatus StatusOf(const std::string& path);

} // namespace ruz
