#include "platform/FileSystem.h"
#include "platform/PosixSupport.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <string_view>
#include <vector>

namespace ruz {
namespace {

// A temporary is named ".<name>.tmp.XXXXXX" beside its target: in the same folder so that the rename
// stays within one file system, hidden, and named after the target; X is one of these characters.
// The "tmp" keeps a user's own ".<name>.backup" from ever looking like one.
constexpr std::string_view NameCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t SuffixLength = 6;
// A temporary older than this belongs to a save that was interrupted: no save takes that long.
constexpr std::time_t StaleAfterSeconds = 60 * 60;

// Where a target's temporaries are and how their names start.
struct TemporaryPlace {
    std::string folder; // the target's folder with its separator, as the path gives it; "" for none
    std::string prefix; // ".<name>.tmp."
};

TemporaryPlace PlaceOf(const std::string& path) {
    const std::size_t slash = path.rfind(PathSeparator);
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    return {path.substr(0, nameStart), "." + path.substr(nameStart) + ".tmp."};
}

bool IsTemporaryName(std::string_view entry, std::string_view prefix) {
    return entry.size() == prefix.size() + SuffixLength && entry.starts_with(prefix) &&
           entry.substr(prefix.size()).find_first_not_of(NameCharacters) == std::string_view::npos;
}

// Removes what interrupted saves of this target left behind: regular files of our own (links and
// other people's files stay) named as its temporaries and not changed for an hour. Only the
// target's own temporaries are taken, since a folder may hold another program's ".name.tmp.abcdef".
// Best effort: a save never fails for this.
void RemoveStaleTemporaries(const std::string& path) {
    const TemporaryPlace place = PlaceOf(path);
    const DirHandle dir(::opendir(place.folder.empty() ? "." : place.folder.c_str()));
    if (!dir)
        return;
    const std::time_t staleBefore = std::time(nullptr) - StaleAfterSeconds;
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(dir.get())) {
        struct stat info {};
        if (IsTemporaryName(entry->d_name, place.prefix) &&
            ::fstatat(::dirfd(dir.get()), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && info.st_mtime < staleBefore)
            stale.emplace_back(entry->d_name);
    }
    for (const std::string& name : stale)
        ::unlinkat(::dirfd(dir.get()), name.c_str(), 0);
}

// A temporary made with O_EXCL and mode 0666, so that the umask (and a default ACL of the folder)
// sets its permissions as for any new file, without touching the process's umask, which other
// threads share. Sets `path` to its name; -1 and errno when none could be made.
int CreateTemporary(const std::string& target, std::string& path) {
    const TemporaryPlace place = PlaceOf(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char random[SuffixLength];
        if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random))
            return -1;
        path = place.folder + place.prefix;
        for (const unsigned char byte : random)
            path.push_back(NameCharacters[byte % NameCharacters.size()]);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1; // errno is still EEXIST
}

// A file that is there keeps its permission bits. They go onto the temporary before any content
// does, so that the content of a private file is never open to others.
int KeepPermissions(const std::string& target, int fd) {
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return 0;
    return ::fchmod(fd, info.st_mode & 07777) == 0 ? 0 : errno;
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
    explicit TemporaryFile(const std::string& target) {
        fd_ = FileDescriptor(CreateTemporary(target, path_));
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
    RemoveStaleTemporaries(path);
    TemporaryFile temporary(path);
    if (const int error = temporary.creationError())
        return SystemError("cannot write", path, error);
    if (const int error = KeepPermissions(path, temporary.fd()))
        return SystemError("cannot write", path, error);
    if (const int error = WriteAll(temporary.fd(), contents, replaceCalls_))
        return SystemError("cannot write", path, error);
    if (::fsync(temporary.fd()) != 0)
        return SystemError("cannot write", path, errno);
    if (const int error = temporary.close())
        return SystemError("cannot write", path, error);
    if (const int error = temporary.renameTo(path, replaceCalls_))
        return SystemError("cannot write", path, error);
    return {};
}

} // namespace ruz
