/*
 * Renames with rename(2); a failure reads "cannot rename "<from>" to "<to>": <reason>".
 */
#include "platform/FileSystem.h"
#include "platform/PosixSupport.h"

#include <cerrno>
#include <cstdio>

namespace ruz {

Result<void> PosixFileSystem::renameFile(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0)
        return SystemError("cannot rename \"" + from + "\" to", to, errno);
    return {};
}

} // namespace ruz
