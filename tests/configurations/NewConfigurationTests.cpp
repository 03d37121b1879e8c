/*
 * Tests CreateConfiguration, which takes a typed name, makes PROJECTS/<name> with an empty bin
 * inside, and then makes it active through settings.projectname, Active_Conf_Dir and Conf_File.
 * Each case starts from a fresh Projects on its own temporary folder, so no case can leak folders
 * or settings into the next. A refused name must leave PROJECTS and its parent unchanged and keep
 * "Old" active, and each refusal has its outcome pinned. A file system that refuses every
 * createDirectories call shows that a bin that cannot be created does not turn the result into a
 * failure.
 */
#include "app/ActiveConfiguration.h"
#include "app/ProgramPaths.h"
#include "app/ProgramSettings.h"
#include "configurations/NewConfiguration.h"
#include "platform/FileSystem.h"

#include "ForwardingFileSystem.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

using namespace ruz;
namespace fsys = std::filesystem;

namespace {

// Bare names of the entries directly in folder, without recursion, used to spot anything created
// inside or beside PROJECTS.
std::set<std::string> NamesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fsys::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// A PROJECTS folder holding the configuration "Existing" and a plain file "AFile", with
// "Old" as the active configuration.
struct Projects {
    test::TempDir dir;
    PosixFileSystem fs;
    ProgramPaths paths;
    ProgramSettings settings;

    Projects() {
        paths.Projects_Dir = dir.file("PROJECTS");
        fsys::create_directories(JoinPath(paths.Projects_Dir, "Existing"));
        fsys::create_directories(JoinPath(paths.Projects_Dir, "Old"));
        dir.write("PROJECTS/AFile", "x");
        // "Old" is active so the tests can see that a refused or failed creation keeps the
        // previous activation.
        ActivateConfiguration(paths, settings, "Old");
    }
};

struct RefusedCase {
    const char* label;
    std::string name;
    NewConfigurationOutcome outcome;
};

} // namespace

TEST(CreateConfiguration, refusedNamesCreateNothingAndChangeNothing) {
    // Only an empty name and an existing folder have outcomes of their own. A file of that name,
    // ".", "..", separators of either kind, an absolute path and an embedded NUL all report
    // NotCreated.
    const RefusedCase cases[] = {
        {"empty", "", NewConfigurationOutcome::EmptyName},
        {"existing folder", "Existing", NewConfigurationOutcome::AlreadyExists},
        {"a file of that name", "AFile", NewConfigurationOutcome::NotCreated},
        {"dot", ".", NewConfigurationOutcome::NotCreated},
        {"dot dot, which exists", "..", NewConfigurationOutcome::NotCreated},
        {"slash", "sub/dir", NewConfigurationOutcome::NotCreated},
        {"slash to an existing folder", "Existing/bin", NewConfigurationOutcome::NotCreated},
        {"backslash", "sub\\dir", NewConfigurationOutcome::NotCreated},
        {"climbs out", "../Escaped", NewConfigurationOutcome::NotCreated},
        {"climbs out the other way", "..\\Escaped", NewConfigurationOutcome::NotCreated},
        {"absolute", "/tmp", NewConfigurationOutcome::NotCreated},
        {"nul inside", std::string("Cut\0Short", 9), NewConfigurationOutcome::NotCreated},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.label);
        Projects p;
        const ProgramPaths pathsBefore = p.paths;
        const ProgramSettings settingsBefore = p.settings;
        const auto inside = NamesIn(p.paths.Projects_Dir);
        // The parent folder is checked too, so a name that climbs out of PROJECTS, such as
        // "../Escaped", is caught if it creates anything there.
        const auto beside = NamesIn(p.dir.path());

        EXPECT_EQ(CreateConfiguration(p.fs, p.paths, p.settings, c.name), c.outcome);
        EXPECT_EQ(NamesIn(p.paths.Projects_Dir), inside);
        EXPECT_EQ(NamesIn(p.dir.path()), beside);
        EXPECT_EQ(p.settings, settingsBefore);
        EXPECT_EQ(p.paths.Active_Conf_Dir, pathsBefore.Active_Conf_Dir);
        EXPECT_EQ(p.paths.Conf_File, pathsBefore.Conf_File);
    }
}

TEST(CreateConfiguration, anyOtherNameIsCreatedExactlyAsTypedAndBecomesActive) {
    // No trimming, no case change, no reserved names, no character list of our own.
    for (const std::string name : {" Line 3 ", "Ünïcode", "...", "con", "a:b?c*"}) {
        SCOPED_TRACE(name);
        Projects p;
        ASSERT_EQ(CreateConfiguration(p.fs, p.paths, p.settings, name), NewConfigurationOutcome::Created);
        const std::string folder = JoinPath(p.paths.Projects_Dir, name);
        // The folder holds "bin" and nothing else, and bin is empty. ParGen.xml is only named in
        // Conf_File and is never written.
        EXPECT_EQ(NamesIn(folder), std::set<std::string>{"bin"});
        EXPECT_TRUE(fsys::is_empty(JoinPath(folder, "bin")));
        EXPECT_EQ(p.settings.projectname, name);
        EXPECT_EQ(p.paths.Active_Conf_Dir, folder);
        EXPECT_EQ(p.paths.Conf_File, JoinPath(folder, "ParGen.xml"));
    }
}

TEST(CreateConfiguration, missingProjectsFolderIsRefusedByThePlatform) {
    Projects p;
    // With PROJECTS gone, creation fails rather than making the missing tree, and the settings
    // stay on "Old".
    fsys::remove_all(p.paths.Projects_Dir);
    EXPECT_EQ(CreateConfiguration(p.fs, p.paths, p.settings, "New"), NewConfigurationOutcome::NotCreated);
    EXPECT_FALSE(fsys::exists(p.paths.Projects_Dir));
    EXPECT_EQ(p.settings.projectname, "Old");
}

namespace {

// The real disk, except that no folder tree can be created: bin fails, the configuration does not.
class NoBinFileSystem final : public test::ForwardingFileSystem {
public:
    Result<void> createDirectories(const std::string&) override { return Error{"refused"}; }
};

} // namespace

TEST(CreateConfiguration, binThatCannotBeCreatedDoesNotStopTheConfiguration) {
    Projects p;
    NoBinFileSystem fs;
    // The result is Created even though every createDirectories call fails. So the configuration
    // folder is made without that call, and the failure for bin is ignored.
    ASSERT_EQ(CreateConfiguration(fs, p.paths, p.settings, "New"), NewConfigurationOutcome::Created);
    // The folder exists but is empty, because bin was never made, and the configuration is active
    // all the same.
    EXPECT_TRUE(fsys::is_empty(JoinPath(p.paths.Projects_Dir, "New")));
    EXPECT_EQ(p.settings.projectname, "New");
    EXPECT_EQ(p.paths.Active_Conf_Dir, JoinPath(p.paths.Projects_Dir, "New"));
}
