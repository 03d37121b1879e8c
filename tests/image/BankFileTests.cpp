/*
 * Tests how BankImage compiles a configuration folder's settings into a 2048-byte image and writes
 * it to that folder's bin/bank.bin. Each test gets a fresh temporary folder PROJ, turned into
 * ProgramPaths, with its configuration folder created in SetUp. A test first calls compile, then
 * compileBankFile, and compares the result with the image built from a default ConfigurationImage.
 * The tests cover resetting to defaults, keeping the last image after a failed compile, creating
 * the bin folder, replacing longer files, surviving a failed write, refusing unusable targets, and
 * writing only an image compiled from the target's own folder.
 */
#include "app/ActiveConfiguration.h"
#include "app/ProgramPaths.h"
#include "image/BankFile.h"
#include "image/ImageBytes.h"
#include "platform/FileSystem.h"

#include "ForwardingFileSystem.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

namespace ruz {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The real file system, except that replacing a file fails as a full disk would.
class DiskFullFileSystem final : public test::ForwardingFileSystem {
public:
    // Every replace fails, and the message carries the path, so a test can check that the error
    // names bank.bin.
    Result<void> replaceFile(const std::string& path, std::string_view) override {
        return Error{"cannot write \"" + path + "\": No space left on device"};
    }
};

struct BankFile : ::testing::Test {
    test::TempDir dir;
    PosixFileSystem fs;
    // This initializer uses dir, so dir must stay declared above paths; members are initialized in
    // declaration order.
    ProgramPaths paths = PathsFor(dir.file("PROJ"));
    BankImage image;

    // Only the folder is created, with no ParGen.xml in it, so a compile here gives the default
    // image unless a test writes settings.
    void SetUp() override { std::filesystem::create_directory(paths.Active_Conf_Dir); }

    static ProgramPaths PathsFor(std::string folder) {
        ProgramPaths result;
        SetActiveFolder(result, std::move(folder));
        return result;
    }
    // Copies the compiled bytes into a vector so they compare directly with DefaultImage().
    Bytes Compiled() const { return {image.bytes().begin(), image.bytes().end()}; }
    // The reference image: a default record built at offset 0 into a buffer of exactly ImageSize
    // bytes.
    static Bytes DefaultImage() {
        ConfigurationImage image;
        Bytes bytes(ImageSize);
        BuildImage(image, 0, bytes);
        return bytes;
    }
    std::string bankFile() const { return BankFilePath(paths.Active_Conf_Dir); }
};

// A baud code and the gateway switch make the first image differ from the defaults. The second
// compile reads a folder without settings, and it must not carry anything over from the first.
TEST_F(BankFile, EveryCompileStartsFromTheDefaults) {
    dir.write("PROJ/ParGen.xml",
              "<Par_Gen><RS232_Baud>0</RS232_Baud><Ethernet_En_GAT>1</Ethernet_En_GAT></Par_Gen>");
    ASSERT_TRUE(image.compile(fs, paths.Active_Conf_Dir).ok());
    ASSERT_NE(Compiled(), DefaultImage());
    const ProgramPaths withoutSettings = PathsFor(dir.path());

    ASSERT_TRUE(image.compile(fs, withoutSettings.Active_Conf_Dir).ok());

    EXPECT_EQ(Compiled(), DefaultImage());
}

TEST_F(BankFile, FailedCompileKeepsTheLastImageAndNamesTheFile) {
    ASSERT_TRUE(image.compile(fs, paths.Active_Conf_Dir).ok());
    dir.write("PROJ/ParGen.xml", "<Par_Gen><RS232_Baud>0</RS2");

    const Result<void> compiled = image.compile(fs, paths.Active_Conf_Dir);

    ASSERT_FALSE(compiled.ok());
    EXPECT_NE(compiled.error().find(paths.Conf_File + ": line 1"), std::string::npos) << compiled.error();
    EXPECT_EQ(Compiled(), DefaultImage());
}

// No bin folder exists beforehand, so this also checks that compileBankFile creates it.
TEST_F(BankFile, WritesExactlyTheImageCreatingAMissingBinFolder) {
    ASSERT_TRUE(image.compile(fs, paths.Active_Conf_Dir).ok());

    ASSERT_TRUE(image.compileBankFile(fs, paths.Active_Conf_Dir).ok());

    EXPECT_EQ(bankFile(), paths.Active_Conf_Dir + "/bin/bank.bin");
    const std::string written = test::TempDir::read(bankFile());
    EXPECT_EQ(Bytes(written.begin(), written.end()), DefaultImage());
}

// A 5000-byte file must end up exactly ImageSize bytes long, which means it was replaced and not
// overwritten in place with its tail left behind.
TEST_F(BankFile, LongerOldFileIsReplacedByExactly2048Bytes) {
    dir.write("PROJ/bin/bank.bin", std::string(5000, 'x'));
    ASSERT_TRUE(image.compile(fs, paths.Active_Conf_Dir).ok());

    ASSERT_TRUE(image.compileBankFile(fs, paths.Active_Conf_Dir).ok());

    EXPECT_EQ(std::filesystem::file_size(bankFile()), ImageSize);
}

// The failing file system refuses the replace, so the old contents must still be on disk.
TEST_F(BankFile, WriteFailureIsReportedAndLeavesTheOldFileIntact) {
    dir.write("PROJ/bin/bank.bin", "old image");
    ASSERT_TRUE(image.compile(fs, paths.Active_Conf_Dir).ok());
    DiskFullFileSystem full;

    const Result<void> written = image.compileBankFile(full, paths.Active_Conf_Dir);

    ASSERT_FALSE(written.ok());
    EXPECT_NE(written.error().find(bankFile()), std::string::npos) << written.error();
    EXPECT_EQ(test::TempDir::read(bankFile()), "old image");
}

// There are three unusable targets: bin is a plain file, the folder REMOVED was never created, and
// the path is empty.
TEST_F(BankFile, UnusableTargetsFailInsteadOfWritingElsewhere) {
    ASSERT_TRUE(image.compile(fs, paths.Active_Conf_Dir).ok());
    dir.write("PROJ/bin", "a file where the folder belongs");
    const ProgramPaths removed = PathsFor(dir.file("REMOVED"));
    const ProgramPaths none = PathsFor("");

    // std::as_const makes all three pointers const ProgramPaths*, so the braced list deduces one
    // element type.
    for (const ProgramPaths* target : {&std::as_const(paths), &removed, &none}) {
        const Result<void> written = image.compileBankFile(fs, target->Active_Conf_Dir);
        EXPECT_FALSE(written.ok()) << target->Active_Conf_Dir;
        EXPECT_FALSE(written.error().empty());
    }
    // Nothing may be written around the blocking file, and the missing folder must not be created.
    EXPECT_EQ(test::TempDir::read(dir.file("PROJ/bin")), "a file where the folder belongs");
    EXPECT_FALSE(std::filesystem::exists(removed.Active_Conf_Dir));
}

// An image held from another configuration never reaches this one's bank.bin, not even when this
// one's settings cannot be compiled.
TEST_F(BankFile, WritesOnlyTheImageCompiledFromItsOwnFolder) {
    // The image is compiled from OTHER, whose settings make it differ from the defaults.
    dir.write("OTHER/ParGen.xml", "<Par_Gen><RS232_Baud>0</RS232_Baud></Par_Gen>");
    ASSERT_TRUE(image.compile(fs, dir.file("OTHER")).ok());
    ASSERT_NE(Compiled(), DefaultImage());

    // compileBankFile writes defaults and folder() switches to PROJ, so it recompiles from the
    // folder it is given and ignores the held image.
    ASSERT_TRUE(image.compileBankFile(fs, paths.Active_Conf_Dir).ok());
    const std::string written = test::TempDir::read(bankFile());
    EXPECT_EQ(Bytes(written.begin(), written.end()), DefaultImage());
    EXPECT_EQ(image.folder(), paths.Active_Conf_Dir);

    // With PROJ's settings broken, the write fails, bank.bin keeps the earlier bytes, and the held
    // image still belongs to OTHER.
    ASSERT_TRUE(image.compile(fs, dir.file("OTHER")).ok());
    dir.write("PROJ/ParGen.xml", "<Par_Gen><RS232_Baud>0</RS2");
    EXPECT_FALSE(image.compileBankFile(fs, paths.Active_Conf_Dir).ok());
    EXPECT_EQ(test::TempDir::read(bankFile()), written);
    EXPECT_EQ(image.folder(), dir.file("OTHER"));
}

} // namespace
} // namespace ruz
