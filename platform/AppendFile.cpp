/*
 * Appends text to a file and forces it to disk. The file is opened for appending, and created
 * exclusively when new. The text is written in full and synced. For a new file the folder is
 * synced too, so the new name also reaches the disk.
 */
#include "platform/AppendFile.h"

#include "platform/FileSystem.h"
#include "platform/PosixSupport.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace ruz {
namespace {

// Gives the folder to sync for a new file: "a/b" gives "a", "/b" gives "/" and "b" gives ".".
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind(PathSeparator);
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

Result<void> AppendToFile(const std::string& path, std::string_view text, AppendTo target) {
    const int create = target == AppendTo::NewFile ? O_CREAT | O_EXCL : 0;
    Result<OpenedFile> opened = OpenRegularFile(path, O_WRONLY | O_APPEND | create, "cannot append to",
                                                "it is not a regular file", 0666);
    if (!opened)
        return Error{opened.error()};
    const FileDescriptor& fd = opened.value().fd;
    // write() may take fewer bytes than asked, so the loop drops what went out and tries again. An
    // interrupted call is retried.
    while (!text.empty()) {
        const ssize_t written = ::write(fd.get(), text.data(), text.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return SystemError("cannot append to", path, errno);
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    if (::fsync(fd.get()) != 0)
        return SystemError("cannot append to", path, errno);
    if (target == AppendTo::NewFile) {
        // A folder that cannot be opened is not reported. Only a failed sync of an opened folder
        // is.
        const FileDescriptor folder(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (folder && ::fsync(folder.get()) != 0)
            return SystemError("cannot append to", path, errno);
    }
    return {};
}

} // namespace ruz
