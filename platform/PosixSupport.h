#pragma once

#include "platform/Result.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace ruz {

// "<action> "<path>": <reason>".
inline Error PathError(std::string_view action, std::string_view path, std::string_view reason) {
    std::string message(action);
    message.append(" \"").append(path).append("\": ").append(reason);
    return Error{std::move(message)};
}

// "<action> "<path>": <the system's reason>".
inline Error SystemError(std::string_view action, std::string_view path, int code) {
    return PathError(action, path, std::strerror(code));
}

// Owns a file descriptor and closes it on destruction.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor() { reset(); }
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) {
            reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }

    explicit operator bool() const { return fd_ >= 0; }
    int get() const { return fd_; }

    // Closes now so that the caller sees the error; 0 or an errno value.
    int close() {
        const int result = fd_ >= 0 ? ::close(fd_) : 0;
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

private:
    void reset() {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }
    int fd_;
};

// A regular file opened by OpenRegularFile, with its size when it was opened.
struct OpenedFile {
    FileDescriptor fd;
    off_t size = 0;
};

// Opens path with flags (and mode, when it creates the file) for a file only. O_NONBLOCK keeps a
// pipe in its place from holding the program up, and the check is made on what was opened, so the
// name cannot be swapped for something else in between. The descriptor is left non-blocking (most
// file systems ignore that for regular files). Errors read "<action> "<path>": <reason>", with notRegular as
// the reason for anything but a regular file.
inline Result<OpenedFile> OpenRegularFile(const std::string& path, int flags, std::string_view action,
                                          std::string_view notRegular, mode_t mode = 0) {
    FileDescriptor fd(::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, mode));
    if (!fd)
        return SystemError(action, path, errno);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        return SystemError(action, path, errno);
    if (!S_ISREG(info.st_mode))
        return PathError(action, path, notRegular);
    return OpenedFile{std::move(fd), info.st_size};
}

// Owns an open folder listing and closes it on destruction.
struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

} // namespace ruz
