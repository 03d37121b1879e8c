#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace ruz {

class EchoClient;
class TickClock;

inline constexpr unsigned PingPauseMs = 10;
inline constexpr unsigned PingLimitMs = 5000;
inline constexpr int PingSuccessesNeeded = 2;

// The reachability check of the update dialog: echo requests until two replies have come back
// or 5000 ms have passed; the last completed request decides.
class PingCheck {
public:
    // Why a check ended without a completed last request.
    enum class Stop {
        None,         // requests were completed; Ping_Result tells the outcome
        BadAddress,   // the host text is not a numeric IPv4 address
        NotPermitted, // the system forbids echo sockets to this program
        EchoFailed,   // another error of the echo client
        Cancelled,    // cancel() was called during the check
    };

    // The clock's sleeps are the pauses between polls; a clock that processes window events
    // there keeps the windows alive during the check.
    PingCheck(EchoClient& echo, TickClock& clock) : echo_(echo), clock_(clock) {}

    // True exactly when the last completed request was answered. A second call while one runs
    // returns false at once and leaves the running one alone.
    bool Send_Ping(const std::string& host);
    // Called for every completed request with the size of its reply (0: none within the time-out).
    void PingReply(std::size_t bytesReceived);

    bool running() const { return running_; }
    // Ends a running check at its next pause.
    void cancel() { cancelled_ = running_; }
    Stop stop() const { return stop_; }
    // The echo client's reason when stop() is NotPermitted or EchoFailed.
    const std::string& error() const { return error_; }

    // 0 no request completed yet, 1 the last one was answered, 2 it was not.
    int Ping_Result = 0;

private:
    // Waits for the request just sent to be answered or to time out; false when cancelled.
    bool awaitReply(std::uint64_t attemptStart);

    EchoClient& echo_;
    TickClock& clock_;
    bool running_ = false;
    bool cancelled_ = false;
    Stop stop_ = Stop::None;
    std::string error_;
};

} // namespace ruz
