#pragma once

#include "platform/PosixSupport.h"

#include <string>

namespace ruz {

// An exclusive lock on a file (flock), taken without waiting. It belongs to the open file, not to
// the process: it is held until every descriptor of it is closed, here when the FileLock goes and
// in any program that inherited the descriptor (LaunchOptions::inheritedFds) when that ends.
class FileLock {
public:
    enum class Status {
        Held,   // this FileLock holds the lock
        Busy,   // someone else holds it
        Failed, // the file cannot be opened or locked; error() says why
    };

    // Opens the file, creating it when missing, and tries to lock it.
    static FileLock take(const std::string& path);

    Status status() const { return status_; }
    bool held() const { return status_ == Status::Held; }
    const std::string& error() const { return error_; }
    // The lock's descriptor while held (close-on-exec), else -1.
    int fd() const { return held() ? fd_.get() : -1; }

private:
    FileLock(FileDescriptor fd, Status status, std::string error)
        : fd_(std::move(fd)), status_(status), error_(std::move(error)) {}

    FileDescriptor fd_;
    Status status_;
    std::string error_;
};

} // namespace ruz
