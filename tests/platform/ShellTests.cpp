#include "platform/Shell.h"

#include "Scripts.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>

namespace ruz {
namespace {

using namespace std::chrono_literals;

// Puts a folder in front of PATH for one test.
class ScopedPathPrefix {
public:
    explicit ScopedPathPrefix(const std::string& folder) {
        const char* path = std::getenv("PATH");
        old_ = path ? path : "";
        ::setenv("PATH", (folder + ":" + old_).c_str(), 1);
    }
    ~ScopedPathPrefix() { ::setenv("PATH", old_.c_str(), 1); }

private:
    std::string old_;
};

TEST(Shell, open_handsTheTargetToTheOpenerFoundOnPathWithoutWaiting) {
    test::TempDir dir;
    const std::string received = dir.file("received");
    const std::string release = dir.file("release");
    // Records its argument, then keeps running until released (5 s at most). It lets go of the
    // test's output so that a test runner reading that output does not wait for it.
    test::WriteScript(dir, "ruz-test-opener",
                      "exec </dev/null >/dev/null 2>&1\nprintf '%s' \"$1\" > \"" + received +
                          ".tmp\" && mv \"" + received + ".tmp\" \"" + received + "\"\n" +
                          "i=0; while [ ! -e \"" + release +
                          "\" ] && [ $i -lt 500 ]; do sleep 0.01; i=$((i+1)); done\n");
    const ScopedPathPrefix path(dir.path());
    const std::string target = "http://www.norvanet.example/home page?a=1&b=$x";

    DesktopShell shell("ruz-test-opener");
    const auto before = std::chrono::steady_clock::now();
    const auto opened = shell.open(target);
    EXPECT_LT(std::chrono::steady_clock::now() - before, 3s); // the opener holds on for 5 s
    ASSERT_TRUE(opened.ok()) << opened.error();
    ASSERT_TRUE(test::WaitForFile(received));
    EXPECT_EQ(test::TempDir::read(received), target);
    // Neither the opener nor anything that started it is a child of ours any more.
    int status = 0;
    EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
    dir.write("release", "");
}

TEST(Shell, open_reportsAnOpenerThatCannotStart) {
    DesktopShell shell("ruz-no-such-opener");
    const auto opened = shell.open("http://www.norvanet.example/");
    ASSERT_FALSE(opened.ok());
    EXPECT_EQ(opened.error(), "cannot start \"ruz-no-such-opener\": No such file or directory");
}

} // namespace
} // namespace ruz
