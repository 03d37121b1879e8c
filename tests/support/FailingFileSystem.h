#pragma once

#include "ForwardingFileSystem.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <memory>
#include <string>

namespace ruz::test {

// The real file system, except that replaceFile fails partway through PosixFileSystem's own
// sequence: the temporary file beside the target is really created and written, and the failure
// strikes at the chosen step as the system would report it.
class FailingFileSystem final : public ForwardingFileSystem {
public:
    enum class Step {
        None,   // nothing fails
        Write,  // the temporary file takes bytesBeforeFailure bytes, then the disk is full
        Rename, // the complete temporary file cannot be renamed over the target
    };

    explicit FailingFileSystem(Step step, std::size_t bytesBeforeFailure = 0)
        : ForwardingFileSystem(std::make_unique<PosixFileSystem>(ReplaceFileCalls{
              [this](int fd, const void* data, std::size_t size) { return write(fd, data, size); },
              [this](const char* from, const char* to) { return rename(from, to); }})),
          step_(step), limit_(bytesBeforeFailure) {}
    FailingFileSystem(const FailingFileSystem&) = delete;
    FailingFileSystem& operator=(const FailingFileSystem&) = delete;

    // The errno value the failure reports.
    int error() const { return step_ == Step::Write ? ENOSPC : EIO; }
    // The temporary file of the last failed replacement and what it held when the failure struck.
    const std::string& temporaryPath() const { return temporaryPath_; }
    const std::string& temporaryContents() const { return temporaryContents_; }

    Result<void> replaceFile(const std::string& path, std::string_view contents) override {
        written_ = 0;
        temporaryPath_.clear();
        temporaryContents_.clear();
        return ForwardingFileSystem::replaceFile(path, contents);
    }

private:
    ssize_t write(int fd, const void* data, std::size_t size) {
        if (step_ != Step::Write)
            return ::write(fd, data, size);
        if (written_ == limit_) {
            keepTemporary(FilePathOf(fd));
            errno = error();
            return -1;
        }
        // A short write first, as a filling disk gives, so the caller's retry meets the failure.
        const ssize_t done = ::write(fd, data, std::min(size, limit_ - written_));
        if (done > 0)
            written_ += static_cast<std::size_t>(done);
        return done;
    }

    int rename(const char* from, const char* to) {
        if (step_ != Step::Rename)
            return ::rename(from, to);
        keepTemporary(from);
        errno = error();
        return -1;
    }

    void keepTemporary(const std::string& path) {
        temporaryPath_ = path;
        const Result<std::string> contents = readFile(path);
        temporaryContents_ = contents ? contents.value() : std::string();
    }

    static std::string FilePathOf(int fd) {
        std::string path(4096, '\0');
        const ssize_t length =
            ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path.data(), path.size());
        path.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
        return path;
    }

    Step step_;
    std::size_t limit_;
    std::size_t written_ = 0;
    std::string temporaryPath_;
    std::string temporaryContents_;
};

} // namespace ruz::test
