#include "fuzz/FuzzEntries.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

// In this build an entry point throws when one of its properties breaks.
namespace ruz {
namespace {

using Entry = void (*)(std::string_view);

// The folders under a root, one per fuzzer, by the fuzzer's name.
const std::map<std::string, Entry> Entries = {
    {"language_file", fuzz::LanguageFile},     {"program_settings", fuzz::ProgramSettingsFile},
    {"comm_settings", fuzz::CommSettingsFile}, {"image", fuzz::Image},
    {"ip_address", fuzz::IpAddress},           {"version", fuzz::VersionText},
};

// Feeds every file under root to the entry point of its folder; returns how many there were.
int Replay(const std::filesystem::path& root) {
    int inputs = 0;
    for (const auto& folder : std::filesystem::directory_iterator(root)) {
        const std::string fuzzer = folder.path().filename().string();
        SCOPED_TRACE(fuzzer);
        EXPECT_TRUE(Entries.contains(fuzzer)) << "no entry point for this folder";
        if (!Entries.contains(fuzzer))
            continue;
        for (const auto& input : std::filesystem::directory_iterator(folder.path())) {
            SCOPED_TRACE(input.path().filename().string());
            EXPECT_NO_THROW(Entries.at(fuzzer)(test::TempDir::read(input.path().string())));
            ++inputs;
        }
    }
    return inputs;
}

// Inputs the fuzzers found, as they found them:
// - program_settings/carriage-return-in-project-name.xml, comm_settings/carriage-return-in-byte-text.xml:
//   a value holding a carriage return ("&#13;" in the file) was saved as a raw carriage return, which
//   reads back as a line feed, so the value changed between saving and loading.
TEST(FuzzRegressions, everyFindingPassesItsEntryPoint) {
    EXPECT_GT(Replay(RUZ_FUZZ_FINDINGS_DIR), 0);
}

TEST(FuzzRegressions, everySeedPassesItsEntryPoint) {
    EXPECT_GT(Replay(RUZ_FUZZ_CORPUS_DIR), 0);
}

} // namespace
} // namespace ruz
