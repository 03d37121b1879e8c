#include "platform/FileSystem.h"

#include "platform/PosixSupport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace ruz {
namespace {

bool StatOf(const std::string& path, struct stat& info) {
    return ::stat(path.c_str(), &info) == 0;
}

DirEntry MakeEntry(int dirFd, const char* name) {
    DirEntry entry;
    entry.name = name;
    entry.isHidden = name[0] == '.';
    struct stat info {};
    // An entry removed since readdir reported it keeps only its name.
    if (::fstatat(dirFd, name, &info, AT_SYMLINK_NOFOLLOW) == 0) {
        entry.isSymlink = S_ISLNK(info.st_mode);
        entry.isDirectory = S_ISDIR(info.st_mode);
        entry.isRegularFile = S_ISREG(info.st_mode);
    }
    return entry;
}

// "16 MiB", "4 KiB" or "100 bytes".
std::string SizeText(std::size_t bytes) {
    if (bytes >= 1 << 20 && bytes % (1 << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= 1 << 10 && bytes % (1 << 10) == 0)
        return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

// The least a growing buffer takes at a time, so that files reporting no size read in few steps.
constexpr std::size_t MinimumRoom = 64 * 1024;

} // namespace

std::string JoinPath(std::string_view folder, std::string_view name) {
    std::string joined;
    joined.reserve(folder.size() + 1 + name.size());
    joined.append(folder).push_back(PathSeparator);
    joined.append(name);
    return joined;
}

bool PosixFileSystem::exists(const std::string& path) const {
    struct stat info {};
    return StatOf(path, info);
}

bool PosixFileSystem::isDirectory(const std::string& path) const {
    struct stat info {};
    return StatOf(path, info) && S_ISDIR(info.st_mode);
}

bool PosixFileSystem::isFile(const std::string& path) const {
    struct stat info {};
    return StatOf(path, info) && S_ISREG(info.st_mode);
}

Result<void> PosixFileSystem::createDirectory(const std::string& path) {
    if (::mkdir(path.c_str(), 0777) != 0)
        return SystemError("cannot create the folder", path, errno);
    return {};
}

Result<void> PosixFileSystem::createDirectories(const std::string& path) {
    if (path.empty())
        return SystemError("cannot create the folder", path, ENOENT);
    // Every prefix that ends before a separator is a parent; the path itself comes last.
    for (std::size_t end = path.find(PathSeparator, 1);; end = path.find(PathSeparator, end + 1)) {
        const std::string prefix = path.substr(0, end);
        if (!prefix.empty() && ::mkdir(prefix.c_str(), 0777) != 0) {
            const int reason = errno;
            if (reason != EEXIST)
                return SystemError("cannot create the folder", path, reason);
            if (!isDirectory(prefix))
                return SystemError("cannot create the folder", path, ENOTDIR);
        }
        if (end == std::string::npos)
            return {};
    }
}

Result<std::vector<DirEntry>> PosixFileSystem::listDirectory(const std::string& path) const {
    const DirHandle dir(::opendir(path.c_str()));
    if (!dir)
        return SystemError("cannot list the folder", path, errno);
    std::vector<DirEntry> entries;
    for (;;) {
        errno = 0;
        const dirent* next = ::readdir(dir.get());
        if (next == nullptr) {
            if (errno != 0)
                return SystemError("cannot list the folder", path, errno);
            return entries;
        }
        entries.push_back(MakeEntry(::dirfd(dir.get()), next->d_name));
    }
}

Result<std::string> PosixFileSystem::readFile(const std::string& path, std::size_t limit) const {
    Result<OpenedFile> opened = OpenRegularFile(path, O_RDONLY, "cannot read", "is not a regular file");
    if (!opened)
        return Error{opened.error()};
    const FileDescriptor& fd = opened.value().fd;
    if (static_cast<std::uintmax_t>(opened.value().size) > limit)
        return PathError("cannot read", path, "is larger than " + SizeText(limit));
    // Some file systems honour O_NONBLOCK for regular files too; a read here may wait like any other.
    if (const int flags = ::fcntl(fd.get(), F_GETFL);
        flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        return SystemError("cannot read", path, errno);

    // Room for the size the file has now and one byte more, so that one read shows the end; a file
    // that grows meanwhile (or a /proc file, which shows size 0) gets more room up to the limit.
    limit = std::min(limit, std::string().max_size() - 1); // limit + 1 must not wrap
    std::string contents(static_cast<std::size_t>(opened.value().size) + 1, '\0');
    std::size_t filled = 0;
    for (;;) {
        if (filled == contents.size()) {
            if (filled > limit)
                return PathError("cannot read", path, "is larger than " + SizeText(limit));
            contents.resize(std::min(std::max(filled * 2, MinimumRoom), limit + 1));
        }
        const ssize_t got = ::read(fd.get(), contents.data() + filled, contents.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return SystemError("cannot read", path, errno);
        if (got == 0) {
            contents.resize(filled);
            return contents;
        }
        filled += static_cast<std::size_t>(got);
    }
}

std::string ExecutableDir() {
    std::string target(256, '\0');
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", target.data(), target.size());
        if (length < 0)
            return "."; // no /proc: the working folder is the best guess left
        if (static_cast<std::size_t>(length) < target.size()) {
            target.resize(static_cast<std::size_t>(length));
            break;
        }
        target.resize(target.size() * 2); // possibly cut short; try again with more room
    }
    // A program in the root folder gives "", which JoinPath turns back into "/name".
    return target.substr(0, target.rfind(PathSeparator));
}

} // namespace ruz
