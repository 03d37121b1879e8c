#include "platform/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

namespace ruz {

FileLock FileLock::take(const std::string& path) {
    // O_NOFOLLOW: a link planted in the lock's place must not make us create or lock another file.
    FileDescriptor fd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666));
    if (!fd)
        return {FileDescriptor(), Status::Failed, SystemError("cannot open the lock", path, errno).message};
    int result = 0;
    do {
        result = ::flock(fd.get(), LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0)
        return {std::move(fd), Status::Held, {}};
    if (errno == EWOULDBLOCK)
        return {FileDescriptor(), Status::Busy, {}};
    return {FileDescriptor(), Status::Failed, SystemError("cannot lock", path, errno).message};
}

} // namespace ruz
