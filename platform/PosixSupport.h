#pragma once

#include "platform/Result.h"

#include <dirent.h>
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

// Owns an open folder listing and closes it on destruction.
struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

} // namespace ruz
