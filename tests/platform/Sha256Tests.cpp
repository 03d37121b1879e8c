/*
 * Checks that Sha256Hex on a string and Sha256OfFile on a file holding the same bytes give the
 * same lowercase hex digest. It also checks that Sha256OfFile refuses a pipe and a missing path
 * with a message naming the quoted path.
 */
#include "platform/Sha256.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

namespace ruz {
namespace {

TEST(Sha256, knownDigestsOfBytesAndOfFiles) {
    struct Case {
        std::string bytes;
        const char* digest;
    };
    test::TempDir dir;
    for (const Case& c : {
             Case{"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
             Case{"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
             // Over one read buffer, so the file is digested in pieces.
             Case{std::string(200000, 'a'),
                  "2287d207f24a941ff3b56c04c8a25ad56b63e3023207b3bb5b4ac0c9869d74be"},
         }) {
        SCOPED_TRACE(c.bytes.size());
        EXPECT_EQ(Sha256Hex(c.bytes), c.digest);
        // The same file "f" is overwritten for each case and hashed right after being written.
        const Result<std::string> ofFile = Sha256OfFile(dir.write("f", c.bytes));
        ASSERT_TRUE(ofFile.ok()) << ofFile.error();
        EXPECT_EQ(ofFile.value(), c.digest);
    }
}

TEST(Sha256, onlyRegularFilesAreRead) {
    test::TempDir dir;
    const std::string fifo = dir.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A pipe opened for reading with no writer would block, so it must be refused before any read.
    EXPECT_EQ(Sha256OfFile(fifo).error(), "cannot read \"" + fifo + "\": it is not a regular file");
    EXPECT_EQ(Sha256OfFile(dir.file("none")).error(),
              "cannot read \"" + dir.file("none") + "\": No such file or directory");
}

} // namespace
} // namespace ruz
