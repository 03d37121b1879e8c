#pragma once

#include "comm/NetworkRules.h"
#include "platform/Result.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ruz {

class EchoSweep;

// Beyond this many addresses a sweep paces its requests to one per SweepPaceUs.
inline constexpr std::size_t SweepBurstAddresses = 256;
inline constexpr std::uint64_t SweepPaceUs = 1000;
// The prefix lengths a sweep's target may give: up to 1022 host addresses.
inline constexpr int SweepShortestPrefix = 22;
// Four such subnets: paced, a sweep of them takes about 10 s.
inline constexpr std::size_t SweepMostAddresses = 4096;

// How one address did in a sweep.
struct ReachOutcome {
    enum class Status {
        Answered, // the last completed request was answered
        NoAnswer, // it was not
        Error,    // no request could go out; `error` says why
    };
    Status status = Status::NoAnswer;
    double roundTripMs = 0; // of the last request, when answered
    std::string error;
};

// The addresses a target text names: "A.B.C.D", or "A.B.C.D/N" with N from 22 to 32 for the
// subnet's host addresses (those of a /31 or /32 included: they have no others).
Result<std::vector<Ipv4Bytes>> ReachTargets(const std::string& text);

// Checks every address at once by the update check's rule: for each address, requests until two
// have been answered or 5000 ms have passed since its first, each request settled by its reply or
// its 400 ms time-out, with a 10 ms pause before the next; the last completed request decides. A
// reply counts only from the address asked, with our identifier and that address's latest sequence.
// One outcome per address in the order given; an address given twice is asked once.
std::vector<ReachOutcome> SweepReach(EchoSweep& echo, const std::vector<Ipv4Bytes>& addresses);

} // namespace ruz
