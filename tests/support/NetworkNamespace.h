#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace ruz::test {

// What a shell command printed on its standard output.
inline std::string CommandOutput(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return out;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe))
        out += buffer;
    ::pclose(pipe);
    return out;
}

// Each test runs its commands in network and mount namespaces of their own, which end with them:
// mounts are made private first, the loopback is brought up and the given sysctls are set in there
// only. Without root, or where no namespace can be made, the test is skipped and says why.
class NetworkNamespace : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0)
            GTEST_SKIP() << "network namespaces need root here; the namespace tests are skipped";
        if (std::system("unshare --mount --net true >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "no network namespace could be created (unshare --mount --net failed)";
    }
    // What `command` (a shell command line without double quotes) printed in a fresh namespace.
    static std::string Inside(const std::vector<std::string>& sysctls, const std::string& command) {
        std::string script = "mount --make-rprivate / && ip link set lo up";
        for (const std::string& setting : sysctls)
            script += " && sysctl -qw '" + setting + "'";
        return CommandOutput("unshare --mount --net sh -c \"" + script + " && " + command + "\"");
    }
};

} // namespace ruz::test
