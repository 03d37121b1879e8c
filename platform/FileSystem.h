#pragma once

#include "platform/Result.h"

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ruz {

inline constexpr char PathSeparator = '/';
// What the platform appends to a program's name to make its file name.
#ifdef _WIN32
inline constexpr const char* ProgramFileSuffix = ".exe";
#else
inline constexpr const char* ProgramFileSuffix = "";
#endif

// What readFile takes by default: more than any settings, language or picture file holds, so that
// only something that is not such a file is turned away.
inline constexpr std::size_t DefaultReadLimit = std::size_t{16} << 20;

// Joins a folder (held without a trailing separator) and a name with the platform's separator.
std::string JoinPath(std::string_view folder, std::string_view name);

struct DirEntry {
    std::string name;
    bool isDirectory = false;   // a real folder, not a link to one
    bool isRegularFile = false; // a real file, not a link to one
    bool isSymlink = false;
    bool isHidden = false; // the name starts with "."
};

// Files and folders. Every path is absolute or relative to the working folder.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual bool exists(const std::string& path) const = 0; // a file or folder is there
    virtual bool isDirectory(const std::string& path) const = 0;
    virtual bool isFile(const std::string& path) const = 0;
    // Creates one folder; its parent must exist.
    virtual Result<void> createDirectory(const std::string& path) = 0;
    // Creates a folder with any missing parents.
    virtual Result<void> createDirectories(const std::string& path) = 0;
    // Every entry the system reports, "." and ".." included, in the system's order.
    virtual Result<std::vector<DirEntry>> listDirectory(const std::string& path) const = 0;
    // The whole content of a regular file (links followed) of at most `limit` bytes. Anything else
    // (a folder, a pipe, a device, a larger file) fails with the reason, without blocking.
    virtual Result<std::string> readFile(const std::string& path,
                                         std::size_t limit = DefaultReadLimit) const = 0;
    // Replaces the file as a whole: a temporary file beside it is written, flushed and renamed
    // over it, so readers see either the old or the new content, never a torn one.
    virtual Result<void> replaceFile(const std::string& path, std::string_view contents) = 0;
    // Gives a file or folder another name in the same file system; a file already under that name is
    // replaced.
    virtual Result<void> renameFile(const std::string& from, const std::string& to) = 0;
};

// The calls PosixFileSystem::replaceFile makes to write its temporary file and rename it into place,
// with the contract of ::write and ::rename; an empty one is the system's own. Tests put in calls
// that fail partway, so that the real sequence runs up to the injected failure.
struct ReplaceFileCalls {
    std::function<ssize_t(int fd, const void* data, std::size_t size)> write;
    std::function<int(const char* from, const char* to)> rename;
};

class PosixFileSystem final : public FileSystem {
public:
    PosixFileSystem() = default;
    explicit PosixFileSystem(ReplaceFileCalls calls) : replaceCalls_(std::move(calls)) {}

    bool exists(const std::string& path) const override;
    bool isDirectory(const std::string& path) const override;
    bool isFile(const std::string& path) const override;
    Result<void> createDirectory(const std::string& path) override;
    Result<void> createDirectories(const std::string& path) override;
    Result<std::vector<DirEntry>> listDirectory(const std::string& path) const override;
    Result<std::string> readFile(const std::string& path,
                                 std::size_t limit = DefaultReadLimit) const override;
    Result<void> replaceFile(const std::string& path, std::string_view contents) override;
    Result<void> renameFile(const std::string& from, const std::string& to) override;

private:
    ReplaceFileCalls replaceCalls_;
};

// The folder that holds the running program file, without a trailing separator.
std::string ExecutableDir();

} // namespace ruz
