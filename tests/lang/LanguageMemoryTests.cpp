// Tracks every allocation of the process, so it lives in a test program of its own.
#include "lang/LanguageTable.h"
#include "platform/FileSystem.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Each block carries its size in front, so that the bytes in use and their peak can be counted.
constexpr std::size_t Header = alignof(std::max_align_t);
std::size_t InUse = 0;
std::size_t Peak = 0;

void* Allocate(std::size_t size) {
    auto* block = static_cast<unsigned char*>(std::malloc(size + Header));
    if (block == nullptr)
        throw std::bad_alloc();
    *reinterpret_cast<std::size_t*>(block) = size;
    InUse += size;
    Peak = std::max(Peak, InUse);
    return block + Header;
}

void Release(void* pointer) noexcept {
    if (pointer == nullptr)
        return;
    auto* block = static_cast<unsigned char*>(pointer) - Header;
    InUse -= *reinterpret_cast<std::size_t*>(block);
    std::free(block);
}

} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* block) noexcept {
    Release(block);
}
void operator delete[](void* block) noexcept {
    Release(block);
}
void operator delete(void* block, std::size_t) noexcept {
    Release(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    Release(block);
}

namespace ruz {
namespace {

constexpr std::size_t FileSize = 1 << 20;

// A language file of about FileSize bytes made of one line repeated.
std::string Repeated(std::string_view head, std::string_view line) {
    std::string bytes(head);
    while (bytes.size() + line.size() <= FileSize)
        bytes.append(line);
    return bytes;
}

std::string Utf16Le(std::string_view ascii) {
    std::string out;
    for (const char c : ascii)
        out.append({c, '\0'});
    return out;
}

struct MemoryCase {
    const char* name;
    std::string bytes;
    double checkFactor; // the most a check may take, as a multiple of the file's size
};

void PrintTo(const MemoryCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<MemoryCase> Cases() {
    return {
        {"Utf8Texts", Repeated("\xEF\xBB\xBF", "STR12 = Configurazione attiva: \xC3\xA8 pronta\r\n"), 1.1},
        // Every byte widens to three in UTF-8.
        {"Windows1252Widening", Repeated("", "STR3 = " + std::string(60, '\x80') + "\n"), 1.1},
        {"Utf16Texts", Repeated("\xFF\xFE", Utf16Le("STR7 = Some text\r\n")), 1.1},
        // A check lists each skipped line (8 bytes, and a growing list holds its old room for a
        // moment) while the file spends two bytes on it.
        {"ShortSkippedLines", Repeated("", "x\n"), 7.1},
    };
}

class LanguageMemoryTest : public ::testing::TestWithParam<MemoryCase> {
protected:
    // The most memory in use at once above what was in use before, as a multiple of the file's size.
    template <class Read> double peakFactor(Read read) {
        const std::string path = dir.write("Big.lng", GetParam().bytes);
        const std::size_t before = InUse;
        Peak = InUse;
        read(path);
        return static_cast<double>(Peak - before) / static_cast<double>(GetParam().bytes.size());
    }

    test::TempDir dir;
    PosixFileSystem fs;
};

TEST_P(LanguageMemoryTest, loadingTakesLittleMoreThanTheFile) {
    LanguageTable table;
    LoadDefaultLanguage(table);
    const double factor = peakFactor([&](const std::string& path) {
        const Result<void> loaded = LoadLanguageFile(table, fs, path);
        EXPECT_TRUE(loaded.ok()) << loaded.error();
    });
    EXPECT_LT(factor, 1.1);
}

TEST_P(LanguageMemoryTest, checkingGrowsWithTheFileOnly) {
    const double factor = peakFactor([&](const std::string& path) {
        const Result<LanguageFileReport> report = ReadLanguageFile(fs, path, 800);
        EXPECT_TRUE(report.ok()) << report.error();
    });
    EXPECT_LT(factor, GetParam().checkFactor);
}

INSTANTIATE_TEST_SUITE_P(Files, LanguageMemoryTest, ::testing::ValuesIn(Cases()),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace ruz
