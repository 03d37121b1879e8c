// Real echo requests go only to 127.0.0.1 on this machine's loopback, or to 127.0.0.0/8 on the
// loopback of a network namespace the test creates for itself.

#include "EchoWait.h"
#include "NetworkNamespace.h"
#include "platform/Clock.h"
#include "platform/IcmpEcho.h"
#include "update/PingCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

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
    return AwaitReply(echo);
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

// The echo probe run in a namespace of the test's own.
class EchoNamespace : public test::NetworkNamespace {
protected:
    static std::string Probe(const std::vector<std::string>& sysctls, const std::string& options) {
        return Inside(sysctls, std::string(ECHO_PROBE) + " " + options + " 127.0.0.1");
    }
    static long Elapsed(const std::string& line) {
        const std::size_t at = line.find("elapsed_ms=");
        return at == std::string::npos ? -1 : std::atol(line.c_str() + at + 11);
    }
};

const std::string EchoOff = "net.ipv4.icmp_echo_ignore_all=1";
const std::string AnyGroupMayPing = "net.ipv4.ping_group_range=0 2147483647";

TEST_F(EchoNamespace, silentHostFailsAfterJustOverFiveSeconds) {
    // The raw socket also sees its own requests on the loopback; they must not count as replies.
    const std::string line = Probe({EchoOff}, "--socket raw");
    EXPECT_EQ(line.rfind("answered=0 Ping_Result=2 stop=none socket=raw", 0), 0u) << line;
    EXPECT_GE(Elapsed(line), 5000) << line;
    EXPECT_LE(Elapsed(line), 6500) << line;
}

TEST_F(EchoNamespace, unprivilegedUserUsesTheDatagramSocketWhereTheGroupIsAllowed) {
    const std::string line = Probe({AnyGroupMayPing}, "--as-user 65534");
    EXPECT_EQ(line.rfind("answered=1 Ping_Result=1 stop=none socket=datagram", 0), 0u) << line;
}

TEST_F(EchoNamespace, forbiddenEchoSocketIsToldApartFromABadAddress) {
    const std::string line = Probe({"net.ipv4.ping_group_range=1 0"}, "--as-user 65534");
    EXPECT_EQ(line.rfind("answered=0 Ping_Result=0 stop=not-permitted", 0), 0u) << line;
}

// One request to 127.0.0.2, answered by the responder only (the system's own replies are off) with
// one fault; only the correct reply may count, on either kind of socket. The datagram socket is
// filtered by the system too (other identifiers, other types and, where it checks them, bad
// checksums never reach it); the client's own checks must hold where the system lets such replies
// through.
struct Fault {
    const char* name;
    bool counts;
};

void PrintTo(const Fault& fault, std::ostream* out) {
    *out << fault.name;
}

class EchoReplyFaults : public EchoNamespace,
                        public ::testing::WithParamInterface<std::tuple<Fault, std::string>> {};

TEST_P(EchoReplyFaults, onlyAnIntactReplyFromTheAddressAskedCounts) {
    const auto [fault, socket] = GetParam();
    const std::string out =
        Inside({EchoOff, AnyGroupMayPing}, std::string(ECHO_RESPONDER) + " " + fault.name +
                                               " " ECHO_PROBE " --once --socket " + socket + " 127.0.0.2");
    const std::string reply = fault.counts ? "reply=" + std::to_string(8 + EchoPayloadBytes) : "reply=none";
    EXPECT_EQ(out, reply + " socket=" + socket + "\nreplies=1\n");
}

std::string FaultCaseName(const ::testing::TestParamInfo<EchoReplyFaults::ParamType>& info) {
    std::string name = std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param);
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(
    EchoNamespace, EchoReplyFaults,
    ::testing::Combine(::testing::Values(Fault{"correct", true}, Fault{"wrong-source", false},
                                         Fault{"wrong-type", false}, Fault{"wrong-code", false},
                                         Fault{"wrong-identifier", false}, Fault{"wrong-sequence", false},
                                         Fault{"bad-checksum", false}, Fault{"no-payload", false},
                                         Fault{"short-payload", false}, Fault{"long-payload", false},
                                         Fault{"altered-payload", false}),
                       ::testing::Values(std::string("raw"), std::string("datagram"))),
    FaultCaseName);

} // namespace
} // namespace ruz
