// Prints how long `ruzovuredu-cli reach` takes for 254 answering loopback addresses (127.0.1.1 to
// 127.0.1.254) beside one; target: at most 1.5 times as long. Then, as root in a network namespace of
// its own with echo replies off, how long a sweep takes where none answers: about one address's
// 5 s limit, not 254 times that. Figures only.

#include "platform/EchoSweep.h"
#include "update/ReachSweep.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using namespace ruz;

std::vector<Ipv4Bytes> Loopback(int count) {
    std::vector<Ipv4Bytes> addresses;
    for (int host = 1; host <= count; ++host)
        addresses.push_back({127, 0, 1, static_cast<std::uint8_t>(host)});
    return addresses;
}

// One sweep's time, its number of answers, and the text of its last error.
struct Sweep {
    double ms = 0;
    std::size_t answered = 0;
    std::string error;
};

// The time covers the whole sweep. Only the last Error outcome's text is kept.
Sweep Time(const std::vector<Ipv4Bytes>& addresses) {
    IcmpEchoSweep echo;
    const auto start = std::chrono::steady_clock::now();
    const std::vector<ReachOutcome> outcomes = SweepReach(echo, addresses);
    Sweep sweep;
    sweep.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    for (const ReachOutcome& outcome : outcomes) {
        sweep.answered += outcome.status == ReachOutcome::Status::Answered;
        if (outcome.status == ReachOutcome::Status::Error)
            sweep.error = outcome.error;
    }
    return sweep;
}

// Takes its own copy to sort. For an even count it picks the upper middle value.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int Answering() {
    constexpr int Runs = 21;
    const std::vector<Ipv4Bytes> one = Loopback(1);
    const std::vector<Ipv4Bytes> all = Loopback(254);
    std::vector<double> oneMs, allMs;
    for (int run = 0; run < Runs; ++run) {
        // Each run times one address and then all 254, so a change in machine load falls on both.
        for (const auto& [addresses, times] : {std::pair{&one, &oneMs}, std::pair{&all, &allMs}}) {
            const Sweep sweep = Time(*addresses);
            // Any sweep with a missing answer aborts the bench with status 1.
            if (sweep.answered != addresses->size()) {
                std::printf("sweep of %zu loopback addresses: %zu answered%s%s\n", addresses->size(),
                            sweep.answered, sweep.error.empty() ? "" : "; ", sweep.error.c_str());
                return 1;
            }
            times->push_back(sweep.ms);
        }
    }
    // A ratio of medians: a 3.0 ms single address against 4.2 ms for all gives 1.40x, which meets
    // the 1.5x target.
    const double ratio = Median(allMs) / Median(oneMs);
    std::printf("reach 127.0.1.1, %d runs: median %.2f ms (min %.2f, max %.2f)\n", Runs, Median(oneMs),
                *std::min_element(oneMs.begin(), oneMs.end()), *std::max_element(oneMs.begin(), oneMs.end()));
    std::printf("reach 127.0.1.1 to 127.0.1.254, %d runs: median %.2f ms (min %.2f, max %.2f)\n", Runs,
                Median(allMs), *std::min_element(allMs.begin(), allMs.end()),
                *std::max_element(allMs.begin(), allMs.end()));
    std::printf("254 addresses / one: %.2fx; target at most 1.5x: %s\n", ratio,
                ratio <= 1.5 ? "met" : "MISSED");
    return 0;
}

// Inside the namespace: nothing answers.
int Silent() {
    for (const int count : {254, 1022}) {
        std::vector<Ipv4Bytes> addresses;
        for (int i = 0; i < count; ++i)
            addresses.push_back({127, static_cast<std::uint8_t>(1 + i / 254), static_cast<std::uint8_t>(0),
                                 static_cast<std::uint8_t>(1 + i % 254)});
        // The paced wording is only a printed label chosen by the count.
        const Sweep sweep = Time(addresses);
        std::printf("reach of %d silent addresses%s: %.0f ms, %zu answered; target about 5000 ms (one "
                    "address's limit), not %d x 5000 ms\n",
                    count, count > 256 ? " (paced, a request per ms)" : "", sweep.ms, sweep.answered, count);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // The child started inside the namespace takes this path.
    if (argc > 1 && std::string(argv[1]) == "--silent")
        return Silent();
    if (const int failed = Answering())
        return failed;
    // A network namespace needs root; without it the silent sweep is skipped and the exit status
    // is still 0.
    if (::geteuid() != 0) {
        std::printf("reach of silent addresses: skipped (needs root for a network namespace)\n");
        return 0;
    }
    // Runs this same program again with --silent inside new mount and network namespaces. There
    // loopback is up and echo requests are ignored.
    const std::string self = argv[0];
    const std::string command =
        "unshare --mount --net sh -c \"mount --make-rprivate / && ip link set lo up && "
        "sysctl -qw net.ipv4.icmp_echo_ignore_all=1 && '" +
        self + "' --silent\"";
    // Flushed so that this process's output comes before the child's.
    std::fflush(stdout);
    // A failed namespace or child only prints a notice; the bench still exits with 0.
    if (std::system(command.c_str()) != 0)
        std::printf("reach of silent addresses: skipped (no network namespace could be made)\n");
    return 0;
}
