/*
 * Drives SweepReach, which checks many IPv4 addresses at once, against ScriptedSweep, a fake
 * EchoSweep that keeps its own microsecond clock so that waits of seconds cost no real time. It
 * also checks how ReachTargets expands address and subnet texts. SweepReach reaches the fake only
 * through open, send, nowUs and await, and await is what moves the fake clock forward. After each
 * sweep the tests read the outcomes together with the fake's log of sent requests, the count
 * handed to open and the final clock. Altering, a wrapper inside one test, rewrites replies on
 * their way back to show which replies are thrown away.
 */
#include "platform/EchoSweep.h"
#include "update/ReachSweep.h"
#include "update/UComon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ruz {
namespace {

// Parses a dotted address for the tests; every text passed here is a valid address.
Ipv4Bytes Ip(const std::string& text) {
    return ReadIpAddress(text).value();
}

// A network on a clock of its own: each address answers its n-th request (from 1) after the delay
// its script gives, or not at all; nothing really waits.
class ScriptedSweep final : public EchoSweep {
public:
    using Script = std::function<std::optional<std::uint64_t>(int request)>;

    std::map<std::string, Script> scripts;      // by address; an address without one never answers
    std::map<std::string, std::string> refused; // addresses whose requests cannot be sent, and why
    // When set, open returns this instead of the default EchoSent, which is also what a send that
    // went out returns.
    std::optional<EchoSent> openFailure;

    // One entry per request that actually went out, stamped with the fake clock; refused requests
    // never appear here.
    struct Sent {
        std::uint64_t atUs;
        std::string address;
    };
    std::vector<Sent> sent;
    // The count SweepReach passed to open; the tests show it is the number of distinct addresses,
    // capped at 256.
    std::size_t burst = 0;

    EchoSent open(std::size_t replies) override {
        burst = replies;
        return openFailure.value_or(EchoSent{});
    }
    // A refused address gets Failed with its reason and is neither logged nor counted. Otherwise
    // the request is logged and its per-address number goes up from 1. If the script returns a
    // delay, a reply with the same address and sequence is queued for now plus that delay: at
    // 1,000,000 µs with Always(200), it is due at 1,000,200.
    EchoSent send(const std::array<std::uint8_t, 4>& address, std::uint16_t sequence) override {
        const std::string text = DottedAddress(address);
        if (refused.contains(text))
            return {EchoSent::Status::Failed, refused[text]};
        sent.push_back({now_, text});
        const int request = ++requests_[text];
        if (const auto script = scripts.find(text); script != scripts.end())
            if (const std::optional<std::uint64_t> delay = script->second(request))
                pending_.push_back({address, sequence, now_ + *delay});
        return {};
    }
    std::uint64_t nowUs() override { return now_; }
    // Moves the clock to the earliest queued reply or to untilUs, whichever comes first, but never
    // backwards, then returns and removes every reply due by then. With the clock at 1,000,000, a
    // reply due at 1,000,200 and untilUs 1,400,000, the clock becomes 1,000,200 and that reply
    // comes back. With nothing queued, the clock jumps straight to untilUs, which is how a 400 ms
    // time-out passes at once.
    std::vector<SweepReply> await(std::uint64_t untilUs) override {
        std::uint64_t first = untilUs;
        for (const SweepReply& reply : pending_)
            first = std::min(first, reply.atUs);
        now_ = std::max(now_, first);
        std::vector<SweepReply> arrived;
        // Several replies due at the same time all come back in one call, in queue order.
        std::erase_if(pending_, [&](const SweepReply& reply) {
            if (reply.atUs > now_)
                return false;
            arrived.push_back(reply);
            return true;
        });
        return arrived;
    }

    // Counts logged requests to one address; refused sends are not logged, so they count 0.
    int requestsTo(const std::string& address) const {
        return static_cast<int>(std::ranges::count(sent, address, &Sent::address));
    }
    std::uint64_t endUs() const { return now_; }

private:
    // The clock starts at 1 s; tests subtract 1,000,000 from endUs to get the sweep's length.
    std::uint64_t now_ = 1'000'000;
    // Numbers each address's requests for its script, starting at 1.
    std::map<std::string, int> requests_;
    std::vector<SweepReply> pending_;
};

// Script that answers every request after the same delay.
ScriptedSweep::Script Always(std::uint64_t delayUs) {
    return [delayUs](int) { return std::optional<std::uint64_t>(delayUs); };
}

std::vector<ReachOutcome::Status> Statuses(const std::vector<ReachOutcome>& outcomes) {
    std::vector<ReachOutcome::Status> statuses;
    for (const ReachOutcome& outcome : outcomes)
        statuses.push_back(outcome.status);
    return statuses;
}

using Status = ReachOutcome::Status;

// Outcomes come back one per address in the order given, whatever order the checks finish in.
TEST(ReachSweep, eachAddressByTheUpdateChecksRuleInTheOrderGiven) {
    ScriptedSweep net;
    net.scripts["10.0.0.1"] = Always(200);
    // Answers only the first request: the last completed request decides.
    net.scripts["10.0.0.2"] = [](int request) {
        return request == 1 ? std::optional<std::uint64_t>(300) : std::nullopt;
    };
    // Answers only after its first request timed out, and then twice.
    net.scripts["10.0.0.3"] = [](int request) {
        return request == 1 ? std::nullopt : std::optional<std::uint64_t>(500);
    };
    // Each reply comes 1 ms after the 400 ms time-out: too late every time.
    net.scripts["10.0.0.4"] = Always(401'000);
    net.refused["10.0.0.5"] = "cannot send an echo request: Permission denied";

    const std::vector<ReachOutcome> outcomes =
        SweepReach(net, {Ip("10.0.0.4"), Ip("10.0.0.1"), Ip("10.0.0.2"), Ip("10.0.0.3"), Ip("10.0.0.9"),
                         Ip("10.0.0.5")});

    EXPECT_EQ(Statuses(outcomes), (std::vector{Status::NoAnswer, Status::Answered, Status::NoAnswer,
                                               Status::Answered, Status::NoAnswer, Status::Error}));
    // A scripted delay of 200 µs reads as 0.2 ms.
    EXPECT_DOUBLE_EQ(outcomes[1].roundTripMs, 0.2);
    EXPECT_DOUBLE_EQ(outcomes[3].roundTripMs, 0.5);
    EXPECT_EQ(outcomes[5].error, "cannot send an echo request: Permission denied");
    EXPECT_EQ(net.requestsTo("10.0.0.1"), 2);
    EXPECT_EQ(net.requestsTo("10.0.0.3"), 3);
    // Silent addresses: a request every 410 ms (time-out and pause) until 5 s have passed.
    EXPECT_EQ(net.requestsTo("10.0.0.9"), 13);
    // Its first request is answered after 0.3 ms instead of timing out at 400 ms, so its 410 ms
    // cycles start almost 400 ms sooner and a fourteenth request still fits.
    EXPECT_EQ(net.requestsTo("10.0.0.2"), 14);
    // All at once: the sweep ends when the slowest check would end on its own.
    EXPECT_LT(net.endUs() - 1'000'000, 5'500'000u);
    // The refused address counts too: open is told of all six.
    EXPECT_EQ(net.burst, 6u);
}

TEST(ReachSweep, onlyTheReplyFromTheAddressAskedWithItsLatestSequenceCounts) {
    for (const auto& [what, alter] : std::vector<std::pair<std::string, std::function<void(SweepReply&)>>>{
             {"another source", [](SweepReply& r) { r.source = Ip("10.0.0.2"); }},
             {"an earlier sequence", [](SweepReply& r) { --r.sequence; }},
             {"a later sequence", [](SweepReply& r) { ++r.sequence; }},
         }) {
        SCOPED_TRACE(what);
        // Replies are rewritten on their way in.
        class Altering final : public EchoSweep {
        public:
            Altering(ScriptedSweep& net, std::function<void(SweepReply&)> alter)
                : net_(net), alter_(std::move(alter)) {}
            EchoSent open(std::size_t burst) override { return net_.open(burst); }
            EchoSent send(const std::array<std::uint8_t, 4>& a, std::uint16_t s) override {
                return net_.send(a, s);
            }
            std::uint64_t nowUs() override { return net_.nowUs(); }
            // Only await changes anything; the other calls pass straight through to the scripted
            // network.
            std::vector<SweepReply> await(std::uint64_t untilUs) override {
                std::vector<SweepReply> replies = net_.await(untilUs);
                for (SweepReply& reply : replies)
                    alter_(reply);
                return replies;
            }

        private:
            ScriptedSweep& net_;
            std::function<void(SweepReply&)> alter_;
        };
        ScriptedSweep net;
        net.scripts["10.0.0.1"] = Always(100);
        net.scripts["10.0.0.2"] = [](int) { return std::nullopt; };
        // altered holds a reference to net, declared before it in the same scope, so net outlives
        // it.
        Altering altered(net, alter);
        EXPECT_EQ(Statuses(SweepReach(altered, {Ip("10.0.0.1"), Ip("10.0.0.2")})),
                  (std::vector{Status::NoAnswer, Status::NoAnswer}));
    }
}

TEST(ReachSweep, anAddressGivenTwiceIsAskedOnce) {
    ScriptedSweep net;
    net.scripts["10.0.0.1"] = Always(100);
    const std::vector<ReachOutcome> outcomes =
        SweepReach(net, {Ip("10.0.0.1"), Ip("10.0.0.2"), Ip("10.0.0.1")});
    EXPECT_EQ(Statuses(outcomes), (std::vector{Status::Answered, Status::NoAnswer, Status::Answered}));
    EXPECT_EQ(net.requestsTo("10.0.0.1"), 2);
    EXPECT_EQ(net.burst, 2u);
}

TEST(ReachSweep, aSocketThatCannotBeOpenedIsEveryAddresssError) {
    ScriptedSweep net;
    // A failed open becomes an Error for every address, with a message naming ping_group_range,
    // and no request is sent.
    net.openFailure = EchoSent{EchoSent::Status::NotPermitted, "Operation not permitted"};
    const std::vector<ReachOutcome> outcomes = SweepReach(net, {Ip("10.0.0.1"), Ip("10.0.0.2")});
    EXPECT_EQ(Statuses(outcomes), (std::vector{Status::Error, Status::Error}));
    EXPECT_NE(outcomes[1].error.find("ping_group_range"), std::string::npos) << outcomes[1].error;
    EXPECT_TRUE(net.sent.empty());
}

// Up to 256 addresses go out at once; more are paced to one request per millisecond, taking turns
// so that every address gets its first request early and its full 5 s.
TEST(ReachSweep, largeSweepsArePacedAndComeRoundToEveryAddress) {
    // 256 fits in one burst, 257 is one past it, and 1022 is the host count of a /22.
    for (const int count : {256, 257, 1022}) {
        SCOPED_TRACE(count);
        ScriptedSweep net;
        std::vector<Ipv4Bytes> addresses;
        for (int i = 0; i < count; ++i) {
            addresses.push_back(Ipv4FromNumber(0x0A000001 + static_cast<std::uint32_t>(i)));
            if (i % 2 == 0)
                net.scripts[DottedAddress(addresses.back())] = Always(300);
        }
        const std::vector<ReachOutcome> outcomes = SweepReach(net, addresses);
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(outcomes[static_cast<std::size_t>(i)].status,
                      i % 2 == 0 ? Status::Answered : Status::NoAnswer)
                << i;
        // Smallest gap between consecutive sends; it stays UINT64_MAX if fewer than two requests
        // went out.
        std::uint64_t closest = UINT64_MAX;
        for (std::size_t i = 1; i < net.sent.size(); ++i)
            closest = std::min(closest, net.sent[i].atUs - net.sent[i - 1].atUs);
        // Up to 256 addresses, the first count log entries are the first requests and share one
        // timestamp. Above that, every pair of consecutive sends is at least SweepPaceUs apart.
        if (count <= 256)
            EXPECT_EQ(net.sent[count - 1].atUs, net.sent[0].atUs) << "the first requests go out together";
        else
            EXPECT_GE(closest, SweepPaceUs);
        // At one request per millisecond, 1022 first requests take about a second to go round, so
        // paced sweeps get a looser bound.
        EXPECT_LT(net.endUs() - 1'000'000, count <= 256 ? 5'500'000u : 9'000'000u);
        // Even 1022 addresses open with 256.
        EXPECT_EQ(net.burst, 256u);
    }
}

// Expected expansion of one target text; without a range, the text must be refused.
struct TargetCase {
    std::string text;
    std::optional<std::pair<std::string, std::string>> range{}; // first and last address
    std::size_t count = 0;
};

// Lets gtest print a case as its text in names and failure messages.
void PrintTo(const TargetCase& c, std::ostream* out) {
    *out << c.text;
}

class ReachTargetText : public ::testing::TestWithParam<TargetCase> {};

TEST_P(ReachTargetText, expandsASubnetToItsHostsOrRefusesTheText) {
    const TargetCase& c = GetParam();
    const Result<std::vector<Ipv4Bytes>> addresses = ReachTargets(c.text);
    // A refused text's error must quote its address part, the text before any '/'. With no '/',
    // find gives npos and substr keeps the whole text.
    if (!c.range) {
        ASSERT_FALSE(addresses);
        EXPECT_NE(addresses.error().find(c.text.substr(0, c.text.find('/'))), std::string::npos)
            << addresses.error();
        return;
    }
    ASSERT_TRUE(addresses) << addresses.error();
    ASSERT_EQ(addresses.value().size(), c.count);
    EXPECT_EQ(DottedAddress(addresses.value().front()), c.range->first);
    EXPECT_EQ(DottedAddress(addresses.value().back()), c.range->second);
}

// A /22 spans 1024 addresses and yields 1022 hosts, .4.1 to .7.254, without the network and
// broadcast addresses; a /24 likewise gives 254. A /30 around .77 keeps .77 and .78, a /31 keeps
// both its addresses, .76 and .77, and a /32 or a bare address gives the address itself. A /21 is
// refused, as are prefixes past 32, empty, signed, repeated or padded ones, and bad addresses.
INSTANTIATE_TEST_SUITE_P(
    PrefixEdges, ReachTargetText,
    ::testing::Values(TargetCase{"192.168.5.77", std::pair{"192.168.5.77", "192.168.5.77"}, 1},
                      TargetCase{"192.168.5.77/22", std::pair{"192.168.4.1", "192.168.7.254"}, 1022},
                      TargetCase{"192.168.5.77/24", std::pair{"192.168.5.1", "192.168.5.254"}, 254},
                      TargetCase{"192.168.5.77/30", std::pair{"192.168.5.77", "192.168.5.78"}, 2},
                      TargetCase{"192.168.5.77/31", std::pair{"192.168.5.76", "192.168.5.77"}, 2},
                      TargetCase{"192.168.5.77/32", std::pair{"192.168.5.77", "192.168.5.77"}, 1},
                      TargetCase{"255.255.255.255/32", std::pair{"255.255.255.255", "255.255.255.255"}, 1},
                      TargetCase{"192.168.5.77/21"}, TargetCase{"192.168.5.77/33"},
                      TargetCase{"192.168.5.77/"}, TargetCase{"192.168.5.77/-24"},
                      TargetCase{"192.168.5.77/+24"}, TargetCase{"192.168.5.77/24/24"},
                      TargetCase{"192.168.5.77/ 24"}, TargetCase{"192.168.5/24"},
                      TargetCase{"192.168.5.256"}));

} // namespace
} // namespace ruz
