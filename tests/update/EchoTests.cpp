// Real echo requests go only to 127.0.0.1: on this machine's loopback, or on the loopback of a
// network namespace the test creates for itself.

#include "platform/Clock.h"
#include "platform/IcmpEcho.h"
#include "update/PingCheck.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace ruz {
namespace {

using Socket = IcmpEchoClient::Socket;

TEST(IcmpEcho, onlyNumericIpv4TextsAreSentAnywhere) {
    for (const char* host : {"abc.1.2.3", "localhost", "1.2.3", "127.0.0.1 ", " 127.0.0.1", "", "::1",
                             "256.1.1.1", "0x7f.0.0.1"}) {
        SCOPED_TRACE(host);
        IcmpEchoClient echo;
        EXPECT_EQ(echo.send(host).status, EchoSent::Status::BadAddress);
        EXPECT_FALSE(echo.poll());
    }
}

// The reply size within the receive time-out, or nothing; empty status text when sent.
std::optional<std::size_t> EchoOnce(IcmpEchoClient& echo, EchoSent& sent) {
    sent = echo.send("127.0.0.1");
    if (sent.status != EchoSent::Status::Sent)
        return std::nullopt;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(EchoReceiveTimeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        if (const auto bytes = echo.poll())
            return bytes;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return std::nullopt;
}

TEST(IcmpEcho, loopbackAnswersEachRequestOnEitherSocketKind) {
    int tried = 0;
    for (const Socket kind : {Socket::Datagram, Socket::Raw}) {
        IcmpEchoClient echo(kind);
        for (int request = 0; request < 3; ++request) {
            EchoSent sent;
            const std::optional<std::size_t> bytes = EchoOnce(echo, sent);
            if (sent.status == EchoSent::Status::NotPermitted)
                break;
            ASSERT_EQ(sent.status, EchoSent::Status::Sent) << sent.error;
            EXPECT_EQ(bytes, 8 + EchoPayloadBytes) << "request " << request;
            tried += request == 0;
        }
    }
    if (tried == 0)
        GTEST_SKIP()
            << "this system lets the test open no echo socket (net.ipv4.ping_group_range, cap_net_raw)";
}

TEST(IcmpEcho, reachabilityCheckPassesOnLoopback) {
    IcmpEchoClient echo;
    SystemClock clock;
    PingCheck check(echo, clock);
    const std::uint64_t start = clock.nowMs();
    const bool answered = check.Send_Ping("127.0.0.1");
    if (check.stop() == PingCheck::Stop::NotPermitted)
        GTEST_SKIP()
            << "this system lets the test open no echo socket (net.ipv4.ping_group_range, cap_net_raw)";
    EXPECT_TRUE(answered) << check.error();
    EXPECT_EQ(check.Ping_Result, 1);
    EXPECT_LT(clock.nowMs() - start, 1000u);
}

std::string Output(const std::string& command) {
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

// A network namespace of the test's own with only its loopback, removed again at the end.
class EchoNamespace : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0)
            GTEST_SKIP() << "network namespaces need root here; the namespace tests are skipped";
        created_ = std::system(("ip netns add " + name_ + " >/dev/null 2>&1").c_str()) == 0;
        if (!created_)
            GTEST_SKIP() << "no network namespace could be created (ip netns add " << name_ << " failed)";
        ASSERT_EQ(inside("ip link set lo up"), 0);
    }
    void TearDown() override {
        if (created_)
            std::system(("ip netns del " + name_).c_str());
    }
    int inside(const std::string& command) {
        return std::system(("ip netns exec " + name_ + " " + command + " >/dev/null").c_str());
    }
    std::string probe(const std::string& options) {
        return Output("ip netns exec " + name_ + " " ECHO_PROBE " " + options + " 127.0.0.1");
    }
    static long Elapsed(const std::string& line) {
        const std::size_t at = line.find("elapsed_ms=");
        return at == std::string::npos ? -1 : std::atol(line.c_str() + at + 11);
    }

private:
    std::string name_ = "ruz-echo-" + std::to_string(::getpid());
    bool created_ = false;
};

TEST_F(EchoNamespace, silentHostFailsAfterJustOverFiveSeconds) {
    ASSERT_EQ(inside("sysctl -w net.ipv4.icmp_echo_ignore_all=1"), 0);
    // The raw socket also sees its own requests on the loopback; they must not count as replies.
    const std::string line = probe("--socket raw");
    EXPECT_EQ(line.rfind("answered=0 Ping_Result=2 stop=none socket=raw", 0), 0u) << line;
    EXPECT_GE(Elapsed(line), 5000) << line;
    EXPECT_LE(Elapsed(line), 6500) << line;
}

TEST_F(EchoNamespace, unprivilegedUserUsesTheDatagramSocketWhereTheGroupIsAllowed) {
    ASSERT_EQ(inside("sysctl -w \"net.ipv4.ping_group_range=0 2147483647\""), 0);
    const std::string line = probe("--as-user 65534");
    EXPECT_EQ(line.rfind("answered=1 Ping_Result=1 stop=none socket=datagram", 0), 0u) << line;
}

TEST_F(EchoNamespace, forbiddenEchoSocketIsToldApartFromABadAddress) {
    ASSERT_EQ(inside("sysctl -w \"net.ipv4.ping_group_range=1 0\""), 0);
    const std::string line = probe("--as-user 65534");
    EXPECT_EQ(line.rfind("answered=0 Ping_Result=0 stop=not-permitted", 0), 0u) << line;
}

} // namespace
} // namespace ruz
