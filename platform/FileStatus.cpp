/*
 * Fills a FileStatus from stat, which follows links, and from a check of whether the file may be
 * run.
 */
#include "platform/FileStatus.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace ruz {

FileStatus StatusOf(const std::string& path) {
    FileStatus status;
    struct stat info {};
    // On failure only error is set; the other fields keep their defaults, so exists() is false.
    if (::stat(path.c_str(), &info) != 0) {
        status.error = errno;
        return status;
    }
    status.isRegularFile = S_ISREG(info.st_mode);
    status.size = static_cast<std::uint64_t>(info.st_size);
    // With the effective ids, as exec checks them.
    status.isExecutable = ::faccessat(AT_FDCWD, path.c_str(), X_OK, AT_EACCESS) == 0;
    return status;
}

} // namespace ruz
