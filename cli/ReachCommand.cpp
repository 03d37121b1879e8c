/*
 * Implements the reach command. While parsing, DescribeReach checks each target text with
 * ReachTargets; its callback then expands all targets into one address list, in the order given,
 * and caps it at SweepMostAddresses. Reach passes that list to SweepReach, prints one result per
 * address as text or JSON, and returns ExitDone only when every outcome is Answered. ReachCommand
 * makes its ICMP sweep inside the run, while ReachCommandWith works over a sweep the caller
 * supplies.
 */
#include "cli/ReachCommand.h"

#include "cli/Json.h"
#include "platform/EchoSweep.h"
#include "update/ReachSweep.h"
#include "update/UComon.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>

namespace ruz::cli {

namespace {

constexpr CommandSyntax ReachSyntax{
    "reach", "reach ADDRESS... [--json]",
    "Checks every address at once as the update does (A.B.C.D/N: the subnet's hosts, N from 22 to 32); exit "
    "0 when all answered."};

struct Arguments {
    std::vector<std::string> targets;
    bool json = false;
    // Filled only by the parse callback, after every target has passed the validator; Reach reads
    // this list, not targets.
    std::vector<Ipv4Bytes> addresses; // what the targets name, in their order
};

void DescribeReach(CLI::App& app, Arguments& arguments) {
    const CLI::Validator targetText(
        [](const std::string& text) {
            const Result<std::vector<Ipv4Bytes>> addresses = ReachTargets(text);
            // An empty string tells CLI11 the value is valid; otherwise ReachTargets's error text
            // becomes the usage error.
            return addresses ? std::string() : addresses.error();
        },
        "");
    app.add_option("ADDRESS", arguments.targets, "an IPv4 address, or A.B.C.D/N for a subnet's hosts")
        ->required()
        ->type_name("")
        ->check(targetText);
    AddJsonFlag(app, arguments.json);
    // A typo in a prefix could otherwise start a sweep of hours.
    app.callback([&arguments] {
        for (const std::string& target : arguments.targets) {
            // Each target is expanded a second time here, because the validator keeps no result of
            // its own.
            const std::vector<Ipv4Bytes> named = ReachTargets(target).value(); // checked above
            arguments.addresses.insert(arguments.addresses.end(), named.begin(), named.end());
        }
        // The cap applies to the total after expansion, so several subnets together can exceed it
        // even when each one alone would pass.
        if (arguments.addresses.size() > SweepMostAddresses)
            throw CLI::ValidationError(
                "ADDRESS", std::to_string(arguments.addresses.size()) + " addresses given; at most " +
                               std::to_string(SweepMostAddresses) + " are checked at once");
    });
}

std::string Milliseconds(double ms) {
    char text[32];
    // %.1f rounds to one decimal place, so 12.345 prints as 12.3.
    std::snprintf(text, sizeof text, "%.1f", ms);
    return text;
}

void PrintText(const std::vector<Ipv4Bytes>& addresses, const std::vector<ReachOutcome>& outcomes,
               std::ostream& out) {
    // outcomes must hold one entry per address, in the same order, since both vectors are indexed
    // by i.
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        out << DottedAddress(addresses[i]) << ' ';
        switch (outcomes[i].status) {
        case ReachOutcome::Status::Answered:
            out << "answered " << Milliseconds(outcomes[i].roundTripMs) << " ms\n";
            break;
        case ReachOutcome::Status::NoAnswer:
            out << "no answer\n";
            break;
        case ReachOutcome::Status::Error:
            out << "error: " << outcomes[i].error << '\n';
            break;
        }
    }
}

void PrintJson(const std::vector<Ipv4Bytes>& addresses, const std::vector<ReachOutcome>& outcomes,
               std::ostream& out) {
    Json list = Json::array();
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        Json entry = Json::object();
        entry["address"] = DottedAddress(addresses[i]);
        const ReachOutcome& outcome = outcomes[i];
        // answered appears on every entry; round_trip_ms appears only on answers and error only on
        // errors, so a plain no-answer entry has neither.
        entry["answered"] = outcome.status == ReachOutcome::Status::Answered;
        if (outcome.status == ReachOutcome::Status::Answered)
            entry["round_trip_ms"] = std::round(outcome.roundTripMs * 1000) / 1000; // to the microsecond
        if (outcome.status == ReachOutcome::Status::Error)
            entry["error"] = outcome.error;
        list.push_back(std::move(entry));
    }
    Json document = Json::object();
    document["addresses"] = std::move(list);
    WriteJson(document, out);
}

int Reach(EchoSweep& echo, const Arguments& arguments, std::ostream& out) {
    const std::vector<Ipv4Bytes>& addresses = arguments.addresses;
    const std::vector<ReachOutcome> outcomes = SweepReach(echo, addresses);
    if (arguments.json)
        PrintJson(addresses, outcomes, out);
    else
        PrintText(addresses, outcomes, out);
    const bool allAnswered = std::ranges::all_of(outcomes, [](const ReachOutcome& outcome) {
        return outcome.status == ReachOutcome::Status::Answered;
    });
    // A single NoAnswer or Error among the outcomes makes the exit ExitFailed, even though every
    // result has already been printed.
    return allAnswered ? ExitDone : ExitFailed;
}

} // namespace

Command ReachCommandWith(EchoSweep& echo) {
    return MakeCommand<Arguments>(ReachSyntax, DescribeReach,
                                  [&echo](const Arguments& arguments, std::ostream& out, std::ostream&) {
                                      return Reach(echo, arguments, out);
                                  });
}

// The socket comes to life only when a sweep runs.
Command ReachCommand() {
    return MakeCommand<Arguments>(ReachSyntax, DescribeReach,
                                  [](const Arguments& arguments, std::ostream& out, std::ostream&) {
                                      IcmpEchoSweep echo;
                                      return Reach(echo, arguments, out);
                                  });
}

int RunReach(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return RunCommand(ReachCommand(), args, out, err);
}

} // namespace ruz::cli
