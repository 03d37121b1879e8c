/*
 * Tests PosixFileSystem and the path helpers against real files in a temporary folder. It covers
 * joining paths, existence queries that follow links, creating and listing folders, and reads with
 * a size limit. It also covers replaceFile, which writes a temporary beside the target and renames
 * it over the target. That keeps the old permission bits and removes only stale temporaries of the
 * same target. Each failure comes back as a Result whose text names the path and the system's
 * reason.
 */
#include "platform/FileSystem.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>

namespace ruz {
namespace {

namespace fsys = std::filesystem;

mode_t PermissionBits(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file type.
    return info.st_mode & 07777;
}

std::vector<std::string> Names(const fsys::path& folder) {
    std::vector<std::string> names;
    // The order is whatever the folder gives, and std::filesystem leaves out "." and "..".
    for (const auto& entry : fsys::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// Sets the umask for one test and puts the old one back.
class ScopedUmask {
public:
    // umask returns the previous mask, which the destructor puts back.
    explicit ScopedUmask(mode_t mask) : old_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(old_); }

private:
    mode_t old_;
};

void ExpectErrorNames(const Result<void>& result, const std::string& path, const std::string& reason) {
    // ASSERT_FALSE returns only from this helper, not from the calling test.
    ASSERT_FALSE(result.ok()) << path;
    EXPECT_NE(result.error().find(path), std::string::npos) << result.error();
    EXPECT_NE(result.error().find(reason), std::string::npos) << result.error();
}

TEST(FileSystem, joinPath_putsOneSeparatorBetween) {
    EXPECT_EQ(JoinPath("/opt/prog", "MASTER"), "/opt/prog/MASTER");
    EXPECT_EQ(JoinPath("", "ParGen.xml"), "/ParGen.xml"); // no active folder: a root-level name
    // An empty name still gets the separator, so the result ends with one.
    EXPECT_EQ(JoinPath("a", ""), "a/");
}

TEST(FileSystem, existenceQueries_followLinks) {
    test::TempDir dir;
    PosixFileSystem fs;
    dir.write("file", "x");
    fsys::create_directory(dir.file("folder"));
    fsys::create_symlink(dir.file("file"), dir.file("linkToFile"));
    // The link's target does not exist, so queries that follow links report it as missing.
    fsys::create_symlink(dir.file("gone"), dir.file("dangling"));
    struct Case {
        const char* name;
        bool exists, isDirectory, isFile;
    };
    for (const Case& c : {Case{"file", true, false, true}, Case{"folder", true, true, false},
                          Case{"linkToFile", true, false, true}, Case{"dangling", false, false, false},
                          Case{"missing", false, false, false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fs.exists(dir.file(c.name)), c.exists);
        EXPECT_EQ(fs.isDirectory(dir.file(c.name)), c.isDirectory);
        EXPECT_EQ(fs.isFile(dir.file(c.name)), c.isFile);
    }
}

TEST(FileSystem, createDirectory_makesOneLevelOnly) {
    test::TempDir dir;
    PosixFileSystem fs;
    // A missing parent makes the call fail, and nothing is created.
    ExpectErrorNames(fs.createDirectory(dir.file("a/b")), dir.file("a/b"), "No such file or directory");
    EXPECT_FALSE(fs.exists(dir.file("a")));

    ASSERT_TRUE(fs.createDirectory(dir.file("a")).ok());
    EXPECT_TRUE(fs.isDirectory(dir.file("a")));
    // Making a folder that already exists is an error here, unlike createDirectories.
    ExpectErrorNames(fs.createDirectory(dir.file("a")), dir.file("a"), "File exists");
}

TEST(FileSystem, createDirectories_makesMissingParentsAndAcceptsExistingOnes) {
    test::TempDir dir;
    PosixFileSystem fs;
    fsys::create_directory(dir.file("a"));
    ASSERT_TRUE(fs.createDirectories(dir.file("a/b/c")).ok());
    EXPECT_TRUE(fs.isDirectory(dir.file("a/b/c")));
    // An existing folder, with or without a trailing separator, is accepted.
    EXPECT_TRUE(fs.createDirectories(dir.file("a/b/c")).ok());
    EXPECT_TRUE(fs.createDirectories(dir.file("a/b/c/")).ok());

    dir.write("file", "x");
    // A file in the way fails, both as a parent and as the target itself.
    ExpectErrorNames(fs.createDirectories(dir.file("file/sub")), dir.file("file/sub"), "Not a directory");
    ExpectErrorNames(fs.createDirectories(dir.file("file")), dir.file("file"), "Not a directory");
}

TEST(FileSystem, listDirectory_reportsEveryEntryWithItsKind) {
    test::TempDir dir;
    PosixFileSystem fs;
    dir.write("English.lng", "x");
    dir.write(".hidden", "x");
    fsys::create_directory(dir.file("folder"));
    fsys::create_symlink(dir.file("folder"), dir.file("linkToFolder"));
    fsys::create_symlink(dir.file("English.lng"), dir.file("linkToFile"));

    const auto listed = fs.listDirectory(dir.path());
    ASSERT_TRUE(listed.ok()) << listed.error();
    std::map<std::string, DirEntry> byName;
    for (const DirEntry& entry : listed.value())
        byName[entry.name] = entry;
    // Seven entries: the five created here plus "." and "..", which this listing includes.
    ASSERT_EQ(byName.size(), 7u);
    struct Expected {
        const char* name;
        bool isDirectory, isRegularFile, isSymlink, isHidden;
    };
    // A leading dot marks an entry as hidden. Links are reported as links, not as what they point
    // at.
    for (const Expected& e : {
             Expected{".", true, false, false, true},
             Expected{"..", true, false, false, true},
             Expected{"English.lng", false, true, false, false},
             Expected{".hidden", false, true, false, true},
             Expected{"folder", true, false, false, false},
             Expected{"linkToFolder", false, false, true, false},
             Expected{"linkToFile", false, false, true, false},
         }) {
        SCOPED_TRACE(e.name);
        ASSERT_EQ(byName.count(e.name), 1u);
        const DirEntry& entry = byName[e.name];
        EXPECT_EQ(entry.isDirectory, e.isDirectory);
        EXPECT_EQ(entry.isRegularFile, e.isRegularFile);
        EXPECT_EQ(entry.isSymlink, e.isSymlink);
        EXPECT_EQ(entry.isHidden, e.isHidden);
    }

    const auto missing = fs.listDirectory(dir.file("gone"));
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find(dir.file("gone")), std::string::npos) << missing.error();
}

TEST(FileSystem, readFile_returnsEveryByteOrTheReason) {
    test::TempDir dir;
    PosixFileSystem fs;
    // NUL, CR LF and 0xFF show that the bytes come back unchanged. The length is given because the
    // literal holds a NUL.
    const std::string binary("a\0b\r\n\xFF", 6);
    // 204800 bytes, enough to need more than one read.
    const std::string big(200 * 1024, 'z'); // more than one read
    dir.write("bank.bin", binary);
    dir.write("big", big);
    fsys::create_symlink(dir.file("bank.bin"), dir.file("link"));
    EXPECT_EQ(fs.readFile(dir.file("bank.bin")).value(), binary);
    EXPECT_EQ(fs.readFile(dir.file("big")).value(), big);
    EXPECT_EQ(fs.readFile(dir.file("link")).value(), binary);
    // A system file that shows size 0 but has content.
    const auto status = fs.readFile("/proc/self/status");
    ASSERT_TRUE(status.ok()) << status.error();
    // The content is read to the end, not only up to the size the file shows.
    EXPECT_NE(status.value().find("Umask:"), std::string::npos);

    const auto missing = fs.readFile(dir.file("gone"));
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find(dir.file("gone") + "\": No such file or directory"), std::string::npos)
        << missing.error();
}

TEST(FileSystem, readFile_refusesAFileLargerThanTheLimit) {
    test::TempDir dir;
    PosixFileSystem fs;
    const std::string path = dir.write("bank.bin", "eleven byte");
    // The limit is inclusive: 11 bytes pass a limit of 11.
    EXPECT_EQ(fs.readFile(path, 11).value(), "eleven byte"); // the limit itself is fine
    for (const auto& [limit, reason] : {std::pair<std::size_t, const char*>{10, "is larger than 10 bytes"},
                                        {0, "is larger than 0 bytes"}}) {
        const auto read = fs.readFile(path, limit);
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.error(), "cannot read \"" + path + "\": " + reason);
    }
}

TEST(FileSystem, replaceFile_replacesContentAndKeepsPermissionBits) {
    test::TempDir dir;
    PosixFileSystem fs;
    const std::string path = dir.write("ParGen.xml", "old content that is longer");
    ::chmod(path.c_str(), 0640);

    ASSERT_TRUE(fs.replaceFile(path, "new").ok());
    EXPECT_EQ(test::TempDir::read(path), "new");
    EXPECT_EQ(PermissionBits(path), 0640u);
    // Only the target is left in the folder after the rename.
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"ParGen.xml"}); // no temporary left behind
}

TEST(FileSystem, replaceFile_newFileGetsTheUsualPermissions) {
    test::TempDir dir;
    PosixFileSystem fs;
    // With umask 027, the usual 0666 for a new file becomes 0640.
    const ScopedUmask mask(027);
    const std::string path = dir.file("bank.bin");
    ASSERT_TRUE(fs.replaceFile(path, std::string("\0\1", 2)).ok());
    EXPECT_EQ(test::TempDir::read(path), std::string("\0\1", 2));
    EXPECT_EQ(PermissionBits(path), 0640u);
}

// The content of a private file must never sit in a temporary that others may read.
TEST(FileSystem, replaceFile_temporaryHasTheOldPermissionsBeforeAnyContent) {
    test::TempDir dir;
    const std::string path = dir.write("Ruzovuredu.xml", "old");
    ::chmod(path.c_str(), 0600);
    std::vector<mode_t> modesWhileWriting;
    // Replaces the write step and records the temporary's mode at every write. The second hook is
    // left null.
    PosixFileSystem fs(ReplaceFileCalls{[&](int fd, const void* data, std::size_t size) {
                                            struct stat info {};
                                            ::fstat(fd, &info);
                                            modesWhileWriting.push_back(info.st_mode & 07777);
                                            return ::write(fd, data, size);
                                        },
                                        nullptr});
    ASSERT_TRUE(fs.replaceFile(path, "new").ok());
    // There was one write, and the temporary was already 0600 when it happened.
    EXPECT_EQ(modesWhileWriting, std::vector<mode_t>{0600});
    EXPECT_EQ(PermissionBits(path), 0600u);
}

void SetAge(const std::string& path, std::chrono::seconds age) {
    const auto then = std::chrono::system_clock::now() - age;
    timespec times[2] = {};
    // Sets both the access and modification times to now minus age. AT_SYMLINK_NOFOLLOW ages a
    // link itself, not its target.
    times[0].tv_sec = times[1].tv_sec = std::chrono::system_clock::to_time_t(then);
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// An interrupted save leaves its temporary behind; the next save of that file removes it once it is
// an hour old, and nothing else.
TEST(FileSystem, replaceFile_removesOnlyStaleTemporariesOfItsTarget) {
    using namespace std::chrono_literals;
    test::TempDir dir;
    PosixFileSystem fs;
    enum class Kind { File, Folder, Link };
    struct Entry {
        const char* name;
        Kind kind;
        std::chrono::seconds age;
        bool removed;
    };
    // Only a regular file named ".Ruzovuredu.xml.tmp." plus six letters or digits, at least an
    // hour old, is removed. Each other row changes one of these conditions and must stay.
    const Entry entries[] = {
        {".Ruzovuredu.xml.tmp.a1B2c3", Kind::File, 2h, true},
        {".Ruzovuredu.xml.backup", Kind::File, 2h, false}, // the user's own, not a temporary
        {".Ruzovuredu.xml.tmp.Zz9Yy8", Kind::File, 59min, false}, // a save may still be writing it
        {".Ruzovuredu.xml.tmp.a1B2c", Kind::File, 2h, false},
        {".Ruzovuredu.xml.tmp.a1B2c3~", Kind::File, 2h, false},
        {".Ruzovuredu.xml.tmp.a1-2c3", Kind::File, 2h, false},
        {"Ruzovuredu.xml.a1B2c3", Kind::File, 2h, false},
        {".ParGen.xml.tmp.a1B2c3", Kind::File, 2h, false}, // another file's: left to its own next save
        {".Ruzovuredu.xml.tmp.d1r2c3", Kind::Folder, 2h, false},
        {".Ruzovuredu.xml.tmp.l1n2k3", Kind::Link, 2h, false},
    };
    // The link's target is old as well, and it must still survive being reached through an old
    // temporary-named link.
    const std::string linked = dir.write("linked", "kept");
    SetAge(linked, 2h);
    for (const Entry& e : entries) {
        if (e.kind == Kind::File)
            dir.write(e.name, "left behind");
        else if (e.kind == Kind::Folder)
            fsys::create_directory(dir.file(e.name));
        else
            fsys::create_symlink(linked, dir.file(e.name));
        SetAge(dir.file(e.name), e.age);
    }

    ASSERT_TRUE(fs.replaceFile(dir.file("Ruzovuredu.xml"), "new").ok());
    for (const Entry& e : entries)
        EXPECT_EQ(fsys::exists(fsys::symlink_status(dir.file(e.name))), !e.removed) << e.name;
    EXPECT_EQ(test::TempDir::read(linked), "kept");
    EXPECT_EQ(test::TempDir::read(dir.file("Ruzovuredu.xml")), "new");
}

TEST(FileSystem, replaceFile_leavesOtherUsersTemporaries) {
    using namespace std::chrono_literals;
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    test::TempDir dir;
    PosixFileSystem fs;
    const std::string theirs = dir.write(".Ruzovuredu.xml.tmp.a1B2c3", "theirs");
    // Gives the temporary to another user id, with root rights. It must survive even though it is
    // old and its name matches.
    ASSERT_EQ(::chown(theirs.c_str(), 65534, 65534), 0);
    SetAge(theirs, 2h);
    ASSERT_TRUE(fs.replaceFile(dir.file("Ruzovuredu.xml"), "new").ok());
    EXPECT_EQ(test::TempDir::read(theirs), "theirs");
}

TEST(FileSystem, replaceFile_failureNamesTheFileAndLeavesNoTemporary) {
    test::TempDir dir;
    PosixFileSystem fs;
    dir.write("plain", "x");
    fsys::create_directory(dir.file("target"));
    dir.write("target/inside", "kept");
    struct Case {
        std::string path;
        const char* reason;
    };
    // The parent is missing, the parent is a file, and the target is a folder.
    for (const Case& c : {
             Case{dir.file("missing/Ruzovuredu.xml"), "No such file or directory"},
             Case{dir.file("plain/Ruzovuredu.xml"), "Not a directory"},
             // The temporary is written in full before the rename onto a folder fails.
             Case{dir.file("target"), "Is a directory"},
         }) {
        SCOPED_TRACE(c.path);
        ExpectErrorNames(fs.replaceFile(c.path, "new"), c.path, c.reason);
    }
    auto names = Names(dir.path());
    std::sort(names.begin(), names.end());
    // No temporary is left behind after any of the three failures.
    EXPECT_EQ(names, (std::vector<std::string>{"plain", "target"}));
    // The folder that stood in the target's place keeps its content.
    EXPECT_EQ(test::TempDir::read(dir.file("target/inside")), "kept");
}

TEST(FileSystem, executableDir_holdsTheRunningProgram) {
    PosixFileSystem fs;
    const std::string folder = ExecutableDir();
    ASSERT_FALSE(folder.empty());
    // The folder is returned without a trailing separator.
    EXPECT_NE(folder.back(), PathSeparator);
    // The running program is this test binary, platform_tests.
    EXPECT_TRUE(fs.isFile(JoinPath(folder, "platform_tests")));
}

} // namespace
} // namespace ruz
