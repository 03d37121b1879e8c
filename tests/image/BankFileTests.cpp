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
    Result<void> replaceFile(const std::string& path, std::string_view) override {
        return Error{"cannot write \"" + path + "\": No space left on device"};
    }
};

struct BankFile : ::testing::Test {
    test::TempDir dir;
    PosixFileSystem fs;
    ProgramPaths paths = PathsFor(dir.file("PROJ"));

    void SetUp() override { std::filesystem::create_directory(paths.Active_Conf_Dir); }

    static ProgramPaths PathsFor(std::string folder) {
        ProgramPaths result;
        SetActiveFolder(result, std::move(folder));
        return result;
    }
    static Bytes Compiled() { return {CompiledImage().begin(), CompiledImage().end()}; }
    static Bytes DefaultImage() {
        ConfigurationImage image;
        Bytes bytes(ImageSize);
        BuildImage(image, 0, bytes);
        return bytes;
    }
    std::string bankFile() const { return BankFilePath(paths.Active_Conf_Dir); }
};

TEST_F(BankFile, EveryCompileStartsFromTheDefaults) {
    dir.write("PROJ/ParGen.xml",
              "<Par_Gen><RS232_Baud>0</RS232_Baud><Ethernet_En_GAT>1</Ethernet_En_GAT></Par_Gen>");
    ASSERT_TRUE(CompileImage(fs, paths).ok());
    ASSERT_NE(Compiled(), DefaultImage());
    const ProgramPaths withoutSettings = PathsFor(dir.path());

    ASSERT_TRUE(CompileImage(fs, withoutSettings).ok());

    EXPECT_EQ(Compiled(), DefaultImage());
}

TEST_F(BankFile, FailedCompileKeepsTheLastImageAndNamesTheFile) {
    ASSERT_TRUE(CompileImage(fs, paths).ok());
    dir.write("PROJ/ParGen.xml", "<Par_Gen><RS232_Baud>0</RS2");

    const Result<void> compiled = CompileImage(fs, paths);

    ASSERT_FALSE(compiled.ok());
    EXPECT_NE(compiled.error().find(paths.Conf_File + ": line 1"), std::string::npos) << compiled.error();
    EXPECT_EQ(Compiled(), DefaultImage());
}

TEST_F(BankFile, WritesExactlyTheImageCreatingAMissingBinFolder) {
    ASSERT_TRUE(CompileImage(fs, paths).ok());

    ASSERT_TRUE(WriteBankFile(fs, paths).ok());

    EXPECT_EQ(bankFile(), paths.Active_Conf_Dir + "/bin/bank.bin");
    const std::string written = test::TempDir::read(bankFile());
    EXPECT_EQ(Bytes(written.begin(), written.end()), DefaultImage());
}

TEST_F(BankFile, LongerOldFileIsReplacedByExactly2048Bytes) {
    dir.write("PROJ/bin/bank.bin", std::string(5000, 'x'));
    ASSERT_TRUE(CompileImage(fs, paths).ok());

    ASSERT_TRUE(WriteBankFile(fs, paths).ok());

    EXPECT_EQ(std::filesystem::file_size(bankFile()), ImageSize);
}

TEST_F(BankFile, WriteFailureIsReportedAndLeavesTheOldFileIntact) {
    dir.write("PROJ/bin/bank.bin", "old image");
    ASSERT_TRUE(CompileImage(fs, paths).ok());
    DiskFullFileSystem full;

    const Result<void> written = WriteBankFile(full, paths);

    ASSERT_FALSE(written.ok());
    EXPECT_NE(written.error().find(bankFile()), std::string::npos) << written.error();
    EXPECT_EQ(test::TempDir::read(bankFile()), "old image");
}

TEST_F(BankFile, UnusableTargetsFailInsteadOfWritingElsewhere) {
    ASSERT_TRUE(CompileImage(fs, paths).ok());
    dir.write("PROJ/bin", "a file where the folder belongs");
    const ProgramPaths removed = PathsFor(dir.file("REMOVED"));
    const ProgramPaths none = PathsFor("");

    for (const ProgramPaths* target : {&std::as_const(paths), &removed, &none}) {
        const Result<void> written = WriteBankFile(fs, *target);
        EXPECT_FALSE(written.ok()) << target->Active_Conf_Dir;
        EXPECT_FALSE(written.error().empty());
    }
    EXPECT_EQ(test::TempDir::read(dir.file("PROJ/bin")), "a file where the folder belongs");
    EXPECT_FALSE(std::filesystem::exists(removed.Active_Conf_Dir));
}

} // namespace
} // namespace ruz
