#pragma once

#include <ostream>
#include <sstream>
#include <string>

namespace ruz::test {

// What a command run printed and its exit code.
struct CommandOutcome {
    int code = -1;
    std::string out;
    std::string err;

    // The outcome of run(out, err), which returns the exit code.
    template <class Run> static CommandOutcome Of(Run run) {
        std::ostringstream out, err;
        const int code = run(out, err);
        return {code, out.str(), err.str()};
    }

    // The sweep's socket could not be opened here: every address says so.
    bool echoForbidden() const { return out.find("may open no echo socket") != std::string::npos; }
};

} // namespace ruz::test

// Skips the test when the command could not open an echo socket here.
#define SKIP_WITHOUT_ECHO_SOCKET(run)                                                                        \
    if ((run).echoForbidden())                                                                               \
    GTEST_SKIP() << "this system lets the test open no echo socket (net.ipv4.ping_group_range, cap_net_raw)"
