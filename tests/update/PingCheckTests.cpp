/*
 * Tests PingCheck::Send_Ping against a ScriptedEcho and a ScriptedClock, so replies follow a
 * script and time moves only as the check advances the clock. The counts below show that the
 * script's last answer stands for every later request. They also show that each request costs a 10
 * ms pause, that an unanswered request waits 400 ms more, and that the check ends once it is past
 * 5000 ms. Ping_Result is 1 when answered, 2 when not, and 0 when the echo client refuses.
 */
#include "update/PingCheck.h"

#include "UpdateTestSupport.h"

#include <gtest/gtest.h>

namespace ruz {
namespace {

using test::Answer;
using test::Reply;
using test::ScriptedEcho;
using test::Silent;

// pingResult starts at -1 so that a check which never sets it stands out.
struct Checked {
    bool answered = false;
    int pingResult = -1;
    std::size_t requests = 0;
    std::uint64_t elapsedMs = 0;
};

Checked CheckWith(std::vector<Answer> script) {
    ScriptedEcho echo(std::move(script));
    test::ScriptedClock clock;
    PingCheck check(echo, clock);
    const std::uint64_t start = clock.now;
    Checked run;
    run.answered = check.Send_Ping("127.0.0.1");
    run.pingResult = check.Ping_Result;
    // Each request sends to one host, so the hosts the echo recorded count the requests.
    run.requests = echo.hosts.size();
    run.elapsedMs = clock.now - start;
    EXPECT_EQ(check.stop(), PingCheck::Stop::None);
    EXPECT_FALSE(check.running());
    return run;
}

TEST(SendPing, twoAnsweredRequestsPassAtOnce) {
    const Checked run = CheckWith({Reply()});
    EXPECT_TRUE(run.answered);
    EXPECT_EQ(run.pingResult, 1);
    EXPECT_EQ(run.requests, 2u);
    EXPECT_EQ(run.elapsedMs, 20u); // one 10 ms pause per request
}

TEST(SendPing, aSilentHostFailsJustAfterFiveSeconds) {
    const Checked run = CheckWith({Silent});
    EXPECT_FALSE(run.answered);
    EXPECT_EQ(run.pingResult, 2);
    // Each request waits 400 ms and one more pause before it counts as unanswered.
    EXPECT_EQ(run.requests, 13u);
    // 13 × (400 + 10) = 5330 ms is the first total past 5000; twelve requests give only 4920.
    EXPECT_GT(run.elapsedMs, 5000u);
    EXPECT_LT(run.elapsedMs, 5000u + 410u + 10u);
}

TEST(SendPing, theLastCompletedRequestDecides) {
    const std::vector<Answer> twelveSilent(12, Silent);
    struct Case {
        const char* name;
        std::vector<Answer> script;
        bool answered;
        std::size_t requests;
    };
    // After twelve silent requests (4920 ms) a reply 100 ms late passes the limit: it alone decides.
    std::vector<Answer> lateReply = twelveSilent;
    // The 13th request ends past 5000 ms, yet its reply alone makes the check pass.
    lateReply.push_back(Reply(1032, 10));
    const Case cases[] = {
        {"alternating, second reply ends it", {Silent, Reply(), Silent, Reply()}, true, 4},
        {"a reply then silence", {Reply(), Silent}, false, 14},
        {"one reply in the last request", lateReply, true, 13},
        {"an empty reply counts as none", {Reply(0)}, false, 501}, // 10 ms each
        {"a reply after 390 ms counts", {Reply(1032, 39)}, true, 2},
    };
    // Reply(0) at 10 ms per request needs 501 requests, or 5010 ms, to pass 5000. A reply followed
    // by silence takes 10 + 13 × 410 = 5340 ms over 14 requests.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Checked run = CheckWith(c.script);
        EXPECT_EQ(run.answered, c.answered);
        EXPECT_EQ(run.pingResult, c.answered ? 1 : 2);
        EXPECT_EQ(run.requests, c.requests);
    }
}

TEST(SendPing, anEchoClientErrorEndsTheCheckAtOnceKeepingPingResult) {
    const std::pair<EchoSent::Status, PingCheck::Stop> cases[] = {
        {EchoSent::Status::BadAddress, PingCheck::Stop::BadAddress},
        {EchoSent::Status::NotPermitted, PingCheck::Stop::NotPermitted},
        {EchoSent::Status::Failed, PingCheck::Stop::EchoFailed},
    };
    for (const auto& [refusal, stop] : cases) {
        ScriptedEcho echo({Reply()});
        test::ScriptedClock clock;
        PingCheck check(echo, clock);
        // The refusal is set before Send_Ping, so the first send fails: the clock never moves and
        // the error text comes from the echo.
        echo.refusal = refusal;
        const std::uint64_t start = clock.now;
        EXPECT_FALSE(check.Send_Ping("abc.1.2.3"));
        EXPECT_EQ(check.stop(), stop);
        EXPECT_EQ(check.Ping_Result, 0);
        EXPECT_EQ(clock.now, start);
        EXPECT_EQ(check.error(), "scripted refusal");
    }
}

TEST(SendPing, aSecondCheckNeverStartsWhileOneRunsAndCancelEndsIt) {
    ScriptedEcho echo({Silent});
    test::ScriptedClock clock;
    PingCheck check(echo, clock);
    bool nestedResult = true;
    // On the third poll a nested Send_Ping must return false without sending, and cancel ends the
    // outer check, so no fourth poll happens.
    echo.onPoll = [&] {
        if (echo.polls == 3) {
            nestedResult = check.Send_Ping("127.0.0.2");
            check.cancel();
        }
    };
    EXPECT_FALSE(check.Send_Ping("127.0.0.1"));
    EXPECT_FALSE(nestedResult);
    EXPECT_EQ(echo.hosts, std::vector<std::string>{"127.0.0.1"});
    EXPECT_EQ(check.stop(), PingCheck::Stop::Cancelled);
    EXPECT_EQ(echo.polls, 3);

    // Cancelling outside a check does not spoil the next one.
    check.cancel();
    echo.onPoll = nullptr;
    // The earlier cancel leaves nothing behind: this check runs silent to its end and stops with
    // None.
    EXPECT_FALSE(check.Send_Ping("127.0.0.1"));
    EXPECT_EQ(check.stop(), PingCheck::Stop::None);
}

} // namespace
} // namespace ruz
