/*
 * Tests the helpers behind the configuration list: Load_Existing_Configuration turns a folder
 * listing into configuration names, Search_Open_Conf finds a typed name in such a list,
 * PreselectedIndex picks the row to select, and ActiveConfigurationName takes the active name from
 * the stored paths. One test feeds a scripted listing through ListedFileSystem to pin order and
 * filtering. Another runs the same loader on a real temporary folder with links. The expected
 * results compare whole names, folding the case of A to Z and of no other letter.
 */
#include "app/ActiveConfiguration.h"
#include "app/ProgramPaths.h"
#include "configurations/ConfigurationList.h"
#include "platform/FileSystem.h"

#include "ForwardingFileSystem.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace ruz;
namespace fsys = std::filesystem;
using Names = std::vector<std::string>;

namespace {

// Lists fixed entries in a fixed order; only listing and the folder test are used.
class ListedFileSystem final : public test::ForwardingFileSystem {
public:
    // Returned verbatim and in this order for the folder "P"; any other path fails, so the loader
    // must list exactly the path it was given.
    std::vector<DirEntry> entries;
    Names linkedFolders;

    // A link counts as a folder only if "P/<name>" is in linkedFolders, so "toFolder" is one and
    // "toFile" is not; the entries' own flags cannot tell this for links.
    bool isDirectory(const std::string& path) const override {
        return std::any_of(linkedFolders.begin(), linkedFolders.end(),
                           [&](const std::string& name) { return path == JoinPath("P", name); });
    }
    Result<std::vector<DirEntry>> listDirectory(const std::string& path) const override {
        if (path != "P")
            return Error{"no such folder"};
        return entries;
    }
};

// Hidden comes from a leading dot, so ".", ".." and ".git" arrive marked hidden. Link sets no flag
// besides isSymlink, which leaves the folder check to isDirectory.
DirEntry Folder(std::string name) {
    return {.name = name, .isDirectory = true, .isHidden = name.starts_with(".")};
}
DirEntry File(std::string name) {
    return {.name = name, .isRegularFile = true, .isHidden = name.starts_with(".")};
}
DirEntry Link(std::string name) {
    return {.name = name, .isSymlink = true};
}

} // namespace

TEST(LoadExistingConfiguration, keepsThePlatformsOrderAndOnlyVisibleFolders) {
    ListedFileSystem fs;
    fs.entries = {Folder("zeta"), Folder("."),      File("notes.txt"), Folder("Alpha"), Folder(".git"),
                  Folder(".."),   Link("toFolder"), Link("toFile"),    File(".hidden"), Folder("mid")};
    fs.linkedFolders = {"toFolder"};
    // The listing order is kept, so "zeta" comes before "Alpha". Files, hidden folders, "." and
    // ".." and the link to a file are dropped, and the link to a folder stays.
    EXPECT_EQ(Load_Existing_Configuration(fs, "P"), (Names{"zeta", "Alpha", "toFolder", "mid"}));
}

TEST(LoadExistingConfiguration, onTheDisk) {
    test::TempDir dir;
    PosixFileSystem fs;
    const std::string projects = dir.file("PROJECTS");
    for (const char* folder : {"Line 1", "Empty", ".hidden", "Full/bin"})
        fsys::create_directories(JoinPath(projects, folder));
    dir.write("PROJECTS/Full/ParGen.xml", "<Par_Gen/>");
    dir.write("PROJECTS/plain.txt", "x");
    fsys::create_directory_symlink(JoinPath(projects, "Line 1"), JoinPath(projects, "Linked"));
    fsys::create_symlink(JoinPath(projects, "plain.txt"), JoinPath(projects, "LinkedFile"));
    fsys::create_directory_symlink(JoinPath(projects, "gone"), JoinPath(projects, "Dangling"));

    Names listed = Load_Existing_Configuration(fs, projects);
    // The order on disk is whatever the platform gives, so the names are sorted before the
    // comparison.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (Names{"Empty", "Full", "Line 1", "Linked"}));

    // A folder that does not exist gives an empty list, not an error.
    EXPECT_TRUE(Load_Existing_Configuration(fs, dir.file("missing")).empty());
}

TEST(SearchOpenConf, foldsTheCaseOfAToZOnly) {
    // Each name is held in two spellings, so the index that wins shows whether case was folded and
    // that the first match is returned.
    const Names SL = {"line3", "Line3", "Äpfel", "äpfel", "a[b", "straße"};
    const struct {
        const char* snc;
        int index;
    } cases[] = {
        {"LINE3", 0},    // the first of two matches
        {"line3", 0},    //
        {"äpfel", 3},    // "ä" and "Ä" are different letters here
        {"ÄPFEL", 2},    //
        {"A{B", -1},     // "{" is not a lower-case "["
        {"A[B", 4},      //
        {"STRASSE", -1}, // no expansion of "ß"
        {"STRAßE", 5},   //
        {"", -1},        //
        {"line", -1},    // whole names only
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.snc);
        EXPECT_EQ(Search_Open_Conf(SL, c.snc), c.index);
    }
    // -1 means not found, and an empty list always gives it.
    EXPECT_EQ(Search_Open_Conf({}, "x"), -1);
}

TEST(ActiveConfigurationName, isTheTextAfterProjectsAndTheSeparator) {
    const struct {
        const char* active;
        const char* name;
    } cases[] = {
        {"/p/PROJECTS/Line 3", "Line 3"},
        {"", ""},               // none active
        {"/p/PROJECTS", ""},    // not below PROJECTS
        {"/p/PROJECTS/", ""},   //
        {"/p/PROJECTSX/a", ""}, // only looks alike
        {"/q", ""},             // shorter than PROJECTS itself
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.active);
        // A fresh ProgramPaths for each case, so no active folder carries over. The name is the
        // non-empty text after "/p/PROJECTS/", and anything else gives "".
        ProgramPaths paths;
        paths.Projects_Dir = "/p/PROJECTS";
        SetActiveFolder(paths, c.active);
        EXPECT_EQ(ActiveConfigurationName(paths), c.name);
    }
}

TEST(PreselectedIndex, activeEntryElseFirstElseNone) {
    const Names SL = {"alpha", "line 3", "zeta"};
    EXPECT_EQ(PreselectedIndex(SL, "LINE 3"), 1); // spelt differently in capitals
    // A missing or empty active name falls back to row 0. Only an empty list gives -1.
    EXPECT_EQ(PreselectedIndex(SL, "deleted"), 0);
    EXPECT_EQ(PreselectedIndex(SL, ""), 0);
    EXPECT_EQ(PreselectedIndex({}, "line 3"), -1);
    EXPECT_EQ(PreselectedIndex({}, ""), -1);
}
