// Things that are not readable files, put where the program reads its files. A reader that took
// one for a file would wait for ever (a pipe) or read until memory runs out (a device), so this
// program runs under a short CTest timeout instead of timing anything itself.
#include "app/ProgramSettings.h"
#include "cli/ImageCommands.h"
#include "cli/LangCheck.h"
#include "comm/CommSettings.h"
#include "lang/LanguageTable.h"
#include "platform/FileSystem.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace ruz {
namespace {

namespace fsys = std::filesystem;

// Four kinds of path that readFile must refuse: a pipe, a symbolic link to a device, a folder, and
// a file one byte over the read limit.
enum class Kind { Pipe, LinkToDevice, Folder, HugeFile };

struct UnreadableCase {
    const char* name;
    Kind kind;
    const char* reason; // as readFile gives it with the default limit
};

void PrintTo(const UnreadableCase& c, std::ostream* out) {
    *out << c.name;
}

// Creates the given kind at path. The device is reached through a symbolic link, so a check must
// look at what the link points to.
void Make(Kind kind, const std::string& path) {
    switch (kind) {
    case Kind::Pipe:
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
        break;
    case Kind::LinkToDevice:
        fsys::create_symlink("/dev/zero", path);
        break;
    case Kind::Folder:
        fsys::create_directory(path);
        break;
    case Kind::HugeFile: // sparse, so it costs no disk space
        std::ofstream{path};
        // One byte over DefaultReadLimit is the smallest size the limit must refuse.
        fsys::resize_file(path, DefaultReadLimit + 1);
        break;
    }
}

// Expects the error to name the file and the reason.
void ExpectNames(const std::string& error, const std::string& path, const std::string& reason) {
    // The path must appear inside double quotes, as the messages quote it.
    EXPECT_NE(error.find("\"" + path + "\""), std::string::npos) << error;
    EXPECT_NE(error.find(reason), std::string::npos) << error;
}

// Each test gets a fresh temporary folder. make puts the parameter's kind of path under the given
// name in that folder.
class UnreadableFile : public ::testing::TestWithParam<UnreadableCase> {
protected:
    std::string make(const std::string& name) {
        const std::string path = dir.file(name);
        Make(GetParam().kind, path);
        return path;
    }

    test::TempDir dir;
    PosixFileSystem fs;
};

TEST_P(UnreadableFile, readFile_refusesItAtOnce) {
    const std::string path = make("ParGen.xml");
    const Result<std::string> read = fs.readFile(path);
    ASSERT_FALSE(read.ok());
    // readFile's message is checked exactly; the loaders only need to contain the path and the
    // reason.
    EXPECT_EQ(read.error(), "cannot read \"" + path + "\": " + GetParam().reason);
}

TEST_P(UnreadableFile, languageLoadFailsNamingItAndKeepsTheBuiltinTexts) {
    const std::string path = make("Deutsch.lng");
    LanguageTable table;
    std::string language = "Deutsch";
    // The unreadable path sits in the folder under the name this language is expected to be read
    // from.
    const Result<void> loaded = LoadLanguage(table, language, dir.path(), fs);
    ASSERT_FALSE(loaded.ok());
    ExpectNames(loaded.error(), path, GetParam().reason);
    // Text 0 is still the built-in "Begin", so a failed load leaves the table as it was.
    EXPECT_EQ(table.text(0), "Begin");
}

TEST_P(UnreadableFile, commSettingsLoadFailsNamingIt) {
    const std::string path = make("ParGen.xml");
    const Result<CommSettings> loaded = LoadCommSettings(fs, path);
    ASSERT_FALSE(loaded.ok());
    ExpectNames(loaded.error(), path, GetParam().reason);
}

TEST_P(UnreadableFile, programSettingsLoadGivesTheDefaults) {
    // Unlike the comm settings, an unreadable program settings file is not an error: loading gives
    // the default-constructed settings.
    EXPECT_EQ(LoadProgramSettings(fs, make("Ruzovuredu.xml")), ProgramSettings{});
}

TEST_P(UnreadableFile, commandLineReportsItAndFails) {
    const std::string parGen = make("ParGen.xml");
    const std::string image = make("bank.bin");
    const std::string language = make("Deutsch.lng");
    // RunInspect applies its own 1 MiB limit, so a file over 16 MiB is reported with that limit.
    // Every other kind gives readFile's reason.
    const bool huge = GetParam().kind == Kind::HugeFile;
    using Command = int (*)(const std::vector<std::string>&, std::ostream&, std::ostream&);
    struct Call {
        Command command;
        std::string argument, path, reason;
    };
    for (const Call& call :
         {Call{cli::RunSettings, dir.path(), parGen, GetParam().reason},
          Call{cli::RunInspect, image, image, huge ? "is larger than 1 MiB" : GetParam().reason},
          Call{cli::RunLangCheck, language, language, GetParam().reason}}) {
        SCOPED_TRACE(call.path);
        std::ostringstream out, err;
        // Each command must return 1 and write an error naming the path to err.
        EXPECT_EQ(call.command({call.argument}, out, err), 1);
        ExpectNames(err.str(), call.path, call.reason);
    }
}

// The lambda names each instantiation after its case, so failures read as "pipe", "folder" and so
// on.
INSTANTIATE_TEST_SUITE_P(
    Kinds, UnreadableFile,
    ::testing::Values(UnreadableCase{"pipe", Kind::Pipe, "is not a regular file"},
                      UnreadableCase{"linkToDevZero", Kind::LinkToDevice, "is not a regular file"},
                      UnreadableCase{"folder", Kind::Folder, "is not a regular file"},
                      UnreadableCase{"hugeFile", Kind::HugeFile, "is larger than 16 MiB"}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace ruz
