// Counts every allocation of the process, so it lives in a test program of its own.
#include "image/BankFile.h"
#include "platform/FileSystem.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace {

// The count is incremented by the replaced operator new below and is read before and after the
// compile being measured.
std::size_t Allocations = 0;

} // namespace

// Replaces global new so that every allocation in this program is counted. A size of 0 becomes 1,
// because malloc(0) may return null and would otherwise throw bad_alloc wrongly.
void* operator new(std::size_t size) {
    ++Allocations;
    if (void* block = std::malloc(size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}
// Array allocations go through the counting operator as well.
void* operator new[](std::size_t size) {
    return operator new(size);
}
// Each delete form must use free because the blocks come from malloc; the sized forms ignore the
// size.
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}

namespace ruz {
namespace {

// The first compile may allocate, for the buffer and anything cached. Only the second compile of
// the same folder is measured.
TEST(CompileImageMemory, CompileAllocatesNothingAndReusesOneBuffer) {
    test::TempDir dir;
    PosixFileSystem fs;
    const std::string folder = dir.path();
    BankImage image;
    ASSERT_TRUE(image.compile(fs, folder).ok());
    const std::uint8_t* buffer = image.bytes().data();

    const std::size_t before = Allocations;
    const bool compiled = image.compile(fs, folder).ok();
    const std::size_t during = Allocations - before;

    EXPECT_TRUE(compiled);
    EXPECT_EQ(during, 0u);
    // Pointer equality shows that the second compile refilled the existing 2048-byte buffer.
    EXPECT_EQ(image.bytes().data(), buffer);
    EXPECT_EQ(image.bytes().size(), 2048u);
}

} // namespace
} // namespace ruz
