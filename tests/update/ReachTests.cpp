// `ruzovuredu-cli reach` with real echo requests: only to 127.0.0.0/8 on this machine's loopback, or
// on the loopback of a network namespace the test creates for itself.

#include "CommandOutcome.h"
#include "NetworkNamespace.h"
#include "cli/ReachCommand.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>
#include <vector>

namespace ruz::cli {
namespace {

using Outcome = test::CommandOutcome;

// Runs the reach command and captures its output stream, its error stream and its exit code.
Outcome Reach(const std::vector<std::string>& args) {
    return Outcome::Of([&](std::ostream& out, std::ostream& err) { return RunReach(args, out, err); });
}

TEST(Reach, everyLoopbackAddressAnswersOneLineEachInTheOrderGiven) {
    const Outcome run = Reach({"127.0.1.9", "127.0.1.0/29", "127.0.0.1"});
    SKIP_WITHOUT_ECHO_SOCKET(run);
    std::string expected;
    for (const char* address : {"127.0.1.9", "127.0.1.1", "127.0.1.2", "127.0.1.3", "127.0.1.4", "127.0.1.5",
                                "127.0.1.6", "127.0.0.1"})
        expected += std::string(address) + " answered [0-9]+\\.[0-9] ms\n";
    // regex_match must cover the whole output, so an extra or reordered line fails, as does a
    // round trip without exactly one decimal digit.
    EXPECT_TRUE(std::regex_match(run.out, std::regex(expected))) << run.out;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.code, 0);
}

// The loopback's broadcast address cannot be sent to: an error for it alone, and exit 1.
TEST(Reach, jsonNamesEachAddressWithItsOutcome) {
    const Outcome run = Reach({"127.0.0.1", "127.255.255.255", "--json"});
    SKIP_WITHOUT_ECHO_SOCKET(run);
    EXPECT_TRUE(
        std::regex_match(run.out, std::regex(R"(\{"addresses": \[\{"address": "127.0.0.1", "answered": )"
                                             R"(true, "round_trip_ms": [0-9.e-]+\}, \{"address": )"
                                             R"("127.255.255.255", "answered": false, "error": "cannot )"
                                             R"(send an echo request: Permission denied"\}\]\}
)"))) << run.out;
    // One address with an error is enough for exit 1, even though the other answered.
    EXPECT_EQ(run.code, 1);
}

class ReachUsage : public ::testing::TestWithParam<std::vector<std::string>> {};

// Every refusal exits with 2 and prints nothing on standard output; the error names the command
// and ends with the usage line.
TEST_P(ReachUsage, refusesWithTheUsageAndExitTwoBeforeSendingAnything) {
    const Outcome run = Reach(GetParam());
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("ruzovuredu-cli reach: ")) << run.err;
    EXPECT_TRUE(run.err.ends_with("\nusage: ruzovuredu-cli reach ADDRESS... [--json]\n")) << run.err;
}

// Refused: no address, only --json, a /21, a /33, a host name, an unknown option, and five /22
// subnets, each of which alone expands to 1022 hosts, 5110 together.
INSTANTIATE_TEST_SUITE_P(Words, ReachUsage,
                         ::testing::Values(std::vector<std::string>{}, std::vector<std::string>{"--json"},
                                           std::vector<std::string>{"127.0.0.1", "127.0.1.0/21"},
                                           std::vector<std::string>{"127.0.1.0/33"},
                                           std::vector<std::string>{"localhost"},
                                           std::vector<std::string>{"127.0.0.1", "--count", "3"},
                                           std::vector<std::string>{"127.0.0.1/22", "127.0.4.1/22",
                                                                    "127.0.8.1/22", "127.0.12.1/22",
                                                                    "127.0.16.1/22"}));

class ReachNamespace : public test::NetworkNamespace {};

// Echo replies are off in the namespace; the responder answers for 127.0.0.2 alone. The silent
// addresses are waited for together: about 5 s in all, not 5 s each.
TEST_F(ReachNamespace, silentAddressesSayNoAnswerAfterOneFiveSecondLimitTogether) {
    const auto start = std::chrono::steady_clock::now();
    // The setting switches off the kernel's own echo replies, so only the responder answers; the
    // line then reports the command's exit status.
    const std::string out =
        Inside({"net.ipv4.icmp_echo_ignore_all=1"}, ECHO_RESPONDER
               " correct " RUZOVUREDU_CLI " reach 127.0.0.3 127.0.0.2 127.0.1.0/30; echo exit=\\$?");
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    EXPECT_TRUE(
        std::regex_match(out, std::regex("127.0.0.3 no answer\n127.0.0.2 answered [0-9.]+ ms\n"
                                         "127.0.1.1 no answer\n127.0.1.2 no answer\nreplies=2\nexit=1\n")))
        << out;
    // Three silent addresses waited for one after another would take about 15 s; the bounds allow
    // one shared 5 s limit plus up to 2 s.
    EXPECT_GE(elapsed.count(), 5000);
    EXPECT_LE(elapsed.count(), 7000);
}

} // namespace
} // namespace ruz::cli
