#include "platform/FileSystem.h"
#include "platform/PosixSupport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace ruz {
namespace {

// Beside the target so that the rename stays within one file system; hidden and named after it.
std::string TemporaryPattern(const std::string& path) {
    const std::size_t slash = path.rfind(PathSeparator);
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    return path.substr(0, nameStart) + "." + path.substr(nameStart) + ".XXXXXX";
}

// The old file's permission bits, or those a newly created file would get.
mode_t PermissionsFor(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0)
        return info.st_mode & 07777;
    // umask can only be read by setting it; the program has one thread, so restoring at once is safe.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// 0 or the errno value of the write that failed.
int WriteAll(int fd, std::string_view data, const ReplaceFileCalls& calls) {
    while (!data.empty()) {
        const ssize_t written =
            calls.write ? calls.write(fd, data.data(), data.size()) : ::write(fd, data.data(), data.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// A freshly created temporary file, removed again unless it was renamed into place.
class TemporaryFile {
public:
    explicit TemporaryFile(std::string pattern) : path_(std::move(pattern)) {
        fd_ = FileDescriptor(::mkostemp(path_.data(), O_CLOEXEC));
        error_ = fd_ ? 0 : errno;
    }
    ~TemporaryFile() {
        if (error_ == 0 && !renamed_)
            ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int creationError() const { return error_; }
    int fd() const { return fd_.get(); }
    int close() { return fd_.close(); }
    int renameTo(const std::string& target, const ReplaceFileCalls& calls) {
        const int renamed = calls.rename ? calls.rename(path_.c_str(), target.c_str())
                                         : ::rename(path_.c_str(), target.c_str());
        if (renamed != 0)
            return errno;
        renamed_ = true;
        return 0;
    }

private:
    std::string path_;
    FileDescriptor fd_;
    int error_ = 0;
    bool renamed_ = false;
};

} // namespace

Result<void> PosixFileSystem::replaceFile(const std::string& path, std::string_view contents) {
    TemporaryFile temporary(TemporaryPattern(path));
    if (const int error = temporary.creationError())
        return SystemError("cannot write", path, error);
    if (const int error = WriteAll(temporary.fd(), contents, replaceCalls_))
        return SystemError("cannot write", path, error);
    if (::fsync(temporary.fd()) != 0 || ::fchmod(temporary.fd(), PermissionsFor(path)) != 0)
        return SystemError("cannot write", path, errno);
    if (const int error = temporary.close())
        return SystemError("cannot write", path, error);
    if (const int error = temporary.renameTo(path, replaceCalls_))
        return SystemError("cannot write", path, error);
    return {};
}

} // namespace ruz
