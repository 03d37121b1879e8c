/*
 * Checks the reachability of many IPv4 addresses at once by the same rule PingCheck applies to
 * one. ReachTargets expands an address or a prefix range into host addresses. SweepReach removes
 * duplicates, opens the echo sweep and runs a Sweep. Sweep moves one Check per address from Due to
 * Asked and on to Done, sending due requests in small batches, paced for large sweeps. It waits
 * for replies or the next deadline and matches each reply by source and sequence. Outcomes come
 * back in input order, duplicates sharing one outcome.
 */
#include "update/ReachSweep.h"

#include "platform/IntegerText.h"
#include "platform/EchoSweep.h"
#include "update/PingCheck.h"
#include "update/UComon.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <optional>
#include <unordered_map>

namespace ruz {
namespace {

constexpr std::uint64_t UsPerMs = 1000;
// Requests sent before the replies waiting are taken in: a reply read late would look slow.
constexpr std::size_t SendsBetweenReads = 8;

// One address's check, as PingCheck runs it for the update dialog.
struct Check {
    enum class Stage { Due, Asked, Done };
    Ipv4Bytes address{};
    Stage stage = Stage::Due;
    std::uint64_t dueUs = 0; // when the next request may go out
    // The time of the first request, from which PingLimitMs is counted.
    bool started = false;
    std::uint64_t startUs = 0;
    std::uint64_t sentUs = 0;
    std::uint16_t sequence = 0;
    int answers = 0;
    ReachOutcome outcome;
};

class Sweep {
public:
    // SweepReach has already removed duplicates, so each address maps to one index. Pacing applies
    // only beyond SweepBurstAddresses addresses.
    Sweep(EchoSweep& echo, std::vector<Check>& checks) : echo_(echo), checks_(checks) {
        for (std::size_t i = 0; i < checks_.size(); ++i)
            byAddress_.emplace(Ipv4Number(checks_[i].address), i);
        if (checks_.size() > SweepBurstAddresses)
            paceUs_ = SweepPaceUs;
    }

    void run() {
        const std::uint64_t start = echo_.nowUs();
        // Every check is due at once; pacing alone spreads the first requests.
        for (Check& check : checks_)
            check.dueUs = start;
        for (;;) {
            sendDue();
            // Tested after sending because a failed send marks its check Done at once.
            if (std::ranges::all_of(checks_, [](const Check& c) { return c.stage == Check::Stage::Done; }))
                return;
            // Waits until the next deadline, then settles the replies that came and after them any
            // request past its time-out.
            for (const SweepReply& reply : echo_.await(nextEventUs()))
                settleReply(reply);
            settleTimeouts();
        }
    }

private:
    // The requests due, earliest first so that a paced sweep comes round to every address.
    void sendDue() {
        for (std::size_t sent = 0; sent < SendsBetweenReads; ++sent) {
            const std::uint64_t now = echo_.nowUs();
            // Under pacing, each send waits paceUs after the previous one; the loop returns rather
            // than sleeping.
            if (paceUs_ > 0 && lastSendUs_ && now < *lastSendUs_ + paceUs_)
                return;
            Check* earliest = nullptr;
            for (Check& check : checks_)
                if (check.stage == Check::Stage::Due && check.dueUs <= now &&
                    (!earliest || check.dueUs < earliest->dueUs))
                    earliest = &check;
            if (!earliest)
                return;
            send(*earliest, now);
        }
    }

    void send(Check& check, std::uint64_t now) {
        if (!check.started) {
            check.started = true;
            check.startUs = now;
        }
        // A sequence of its own for every request of the sweep, so that no address's reply can pass
        // for another's.
        check.sequence = ++sequence_;
        const EchoSent sent = echo_.send(check.address, check.sequence);
        lastSendUs_ = now;
        if (sent.status != EchoSent::Status::Sent) {
            check.stage = Check::Stage::Done;
            // A failed send ends that check with the echo client's error, without retrying.
            check.outcome = {ReachOutcome::Status::Error, 0, sent.error};
            return;
        }
        check.stage = Check::Stage::Asked;
        check.sentUs = now;
    }

    // The earliest time something is due: a request, a time-out; now while requests wait to go.
    std::uint64_t nextEventUs() const {
        std::uint64_t next = std::numeric_limits<std::uint64_t>::max();
        for (const Check& check : checks_) {
            if (check.stage == Check::Stage::Due)
                next =
                    std::min(next, lastSendUs_ && paceUs_ > 0 ? std::max(check.dueUs, *lastSendUs_ + paceUs_)
                                                              : check.dueUs);
            else if (check.stage == Check::Stage::Asked)
                next = std::min(next, check.sentUs + EchoReceiveTimeoutMs * UsPerMs + 1);
        }
        return next;
    }

    void settleReply(const SweepReply& reply) {
        const auto found = byAddress_.find(Ipv4Number(reply.source));
        // Replies from addresses not in the sweep are ignored.
        if (found == byAddress_.end())
            return;
        Check& check = checks_[found->second];
        // Only the reply to the request now open counts; a late one to an earlier request does not.
        if (check.stage != Check::Stage::Asked || reply.sequence != check.sequence)
            return;
        // The round trip runs from the send to the reply's arrival, so 1500 us gives 1.5 ms.
        check.outcome = {ReachOutcome::Status::Answered,
                         static_cast<double>(reply.atUs - check.sentUs) / static_cast<double>(UsPerMs),
                         {}};
        ++check.answers;
        next(check, reply.atUs);
    }

    void settleTimeouts() {
        const std::uint64_t now = echo_.nowUs();
        for (Check& check : checks_) {
            // Strictly later than the time-out, matching the deadline of nextEventUs.
            if (check.stage == Check::Stage::Asked && now - check.sentUs > EchoReceiveTimeoutMs * UsPerMs) {
                check.outcome = {ReachOutcome::Status::NoAnswer, 0, {}};
                next(check, now);
            }
        }
    }

    // After a request was settled: another one after the pause, unless the check is over.
    static void next(Check& check, std::uint64_t settledUs) {
        // Done after two answers or when more than the limit has passed since the first request;
        // the last settled outcome stands.
        if (check.answers == PingSuccessesNeeded || settledUs - check.startUs > PingLimitMs * UsPerMs) {
            check.stage = Check::Stage::Done;
            return;
        }
        check.stage = Check::Stage::Due;
        // The next request waits PingPauseMs, 10000 us, after the settling time.
        check.dueUs = settledUs + PingPauseMs * UsPerMs;
    }

    EchoSweep& echo_;
    std::vector<Check>& checks_;
    std::unordered_map<std::uint32_t, std::size_t> byAddress_;
    std::uint64_t paceUs_ = 0;
    std::optional<std::uint64_t> lastSendUs_;
    std::uint16_t sequence_ = 0;
};

} // namespace

// An address alone gives a one-element list. With "/" it gives every address from hosts.first to
// hosts.last inclusive.
Result<std::vector<Ipv4Bytes>> ReachTargets(const std::string& text) {
    const std::size_t slash = text.find('/');
    const Result<Ipv4Bytes> address = ReadIpAddress(text.substr(0, slash));
    if (!address)
        return Error{address.error()};
    if (slash == std::string::npos)
        return std::vector<Ipv4Bytes>{address.value()};
    const std::string length = text.substr(slash + 1);
    const std::optional<std::int32_t> prefix = ParseIntegerText(length);
    // The first character must be a digit, so text such as "+24" is refused whatever the integer
    // parser allows.
    if (!prefix || !std::isdigit(static_cast<unsigned char>(length.front())) ||
        *prefix < SweepShortestPrefix || *prefix > 32)
        return Error{"\"" + text + "\": the prefix length after \"/\" must be a number from " +
                     std::to_string(SweepShortestPrefix) + " to 32"};
    const AddressRange hosts = HostRange(address.value(), *prefix);
    std::vector<Ipv4Bytes> addresses;
    // The counter is 64-bit, so a range ending at 0xFFFFFFFF still terminates.
    for (std::uint64_t host = hosts.first; host <= hosts.last; ++host)
        addresses.push_back(Ipv4FromNumber(static_cast<std::uint32_t>(host)));
    return addresses;
}

std::vector<ReachOutcome> SweepReach(EchoSweep& echo, const std::vector<Ipv4Bytes>& addresses) {
    std::vector<Check> checks;
    std::unordered_map<std::uint32_t, std::size_t> checkOf;
    std::vector<std::size_t> order;
    for (const Ipv4Bytes& address : addresses) {
        // A repeated address reuses its first check; order keeps one index per input entry.
        const auto [at, added] = checkOf.emplace(Ipv4Number(address), checks.size());
        if (added)
            checks.emplace_back().address = address;
        order.push_back(at->second);
    }
    std::vector<ReachOutcome> outcomes;
    if (checks.empty())
        return outcomes;
    // The echo sweep is opened with the address count, capped at SweepBurstAddresses.
    if (const EchoSent opened = echo.open(std::min(checks.size(), SweepBurstAddresses));
        opened.status != EchoSent::Status::Sent) {
        // A failed open gives every address the same error; the sweep does not run.
        const std::string reason =
            opened.status == EchoSent::Status::NotPermitted
                ? "this program may open no echo socket (" + opened.error +
                      "); an administrator can allow it with net.ipv4.ping_group_range or the raw-socket "
                      "capability"
                : opened.error;
        for (Check& check : checks)
            check.outcome = {ReachOutcome::Status::Error, 0, reason};
    } else {
        Sweep(echo, checks).run();
    }
    // Maps each input position back to its check, so duplicates repeat the same outcome.
    for (const std::size_t check : order)
        outcomes.push_back(checks[check].outcome);
    return outcomes;
}

} // namespace ruz
