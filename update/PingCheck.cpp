/*
 * Runs the update dialog's reachability check for one host. Send_Ping sends one echo request at a
 * time, and awaitReply polls for its answer in clock pauses until it arrives, times out or the
 * check is cancelled. Every settled request passes through PingReply, which sets Ping_Result. The
 * loop ends after two answered requests or once the overall limit has passed.
 */
#include "update/PingCheck.h"

#include "platform/Clock.h"
#include "platform/IcmpEcho.h"

namespace ruz {
namespace {

// Any status other than the two named ones, apart from Sent, maps to EchoFailed.
PingCheck::Stop StopFor(EchoSent::Status status) {
    switch (status) {
    case EchoSent::Status::BadAddress:
        return PingCheck::Stop::BadAddress;
    case EchoSent::Status::NotPermitted:
        return PingCheck::Stop::NotPermitted;
    default:
        return PingCheck::Stop::EchoFailed;
    }
}

// Clears the running flag however the check ends.
struct RunningFlag {
    explicit RunningFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~RunningFlag() { flag_ = false; }
    RunningFlag(const RunningFlag&) = delete;
    RunningFlag& operator=(const RunningFlag&) = delete;
    bool& flag_;
};

} // namespace

void PingCheck::PingReply(std::size_t bytesReceived) {
    Ping_Result = bytesReceived > 0 ? 1 : 2;
}

bool PingCheck::Send_Ping(const std::string& host) {
    // A clock that processes window events in its sleeps can let a handler call Send_Ping again
    // mid-check; that call is refused here.
    if (running_)
        return false;
    const RunningFlag running(running_);
    // Outcome fields are reset so that nothing from an earlier check shows through.
    cancelled_ = false;
    stop_ = Stop::None;
    error_.clear();
    Ping_Result = 0;
    const std::uint64_t start = clock_.nowMs();
    int successes = 0;
    do {
        const std::uint64_t attemptStart = clock_.nowMs();
        const EchoSent sent = echo_.send(host);
        if (sent.status != EchoSent::Status::Sent) {
            stop_ = StopFor(sent.status);
            error_ = sent.error;
            return false;
        }
        if (!awaitReply(attemptStart) || cancelled_) {
            stop_ = Stop::Cancelled;
            return false;
        }
        // Answers are counted over the whole check, not in a row: answered, unanswered, answered
        // stops after the third request.
        if (Ping_Result == 1 && ++successes == PingSuccessesNeeded)
            break;
    } while (clock_.nowMs() - start <= PingLimitMs);
    return Ping_Result == 1;
}

// Each request is settled on its own: a reply left over from the previous request must not count.
bool PingCheck::awaitReply(std::uint64_t attemptStart) {
    for (;;) {
        clock_.sleepMs(PingPauseMs);
        if (cancelled_)
            return false;
        if (const auto bytes = echo_.poll()) {
            PingReply(*bytes);
            return true;
        }
        // The time-out counts from before the send, so the wait for the echo client is included.
        if (clock_.nowMs() - attemptStart > EchoReceiveTimeoutMs) {
            PingReply(0);
            return true;
        }
    }
}

} // namespace ruz
