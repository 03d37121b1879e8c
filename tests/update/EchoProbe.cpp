// Runs one reachability check with the real echo client and prints its outcome on one line, so
// that tests can run it inside network namespaces they create. With --once it sends a single
// request instead and prints the size of its reply ("reply=1032") or "reply=none".
// usage: echo_probe [--socket automatic|datagram|raw] [--as-user ID] [--once] HOST

#include "EchoWait.h"
#include "platform/Clock.h"
#include "platform/IcmpEcho.h"
#include "update/PingCheck.h"

#include <grp.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

namespace {

const char* StopName(ruz::PingCheck::Stop stop) {
    using Stop = ruz::PingCheck::Stop;
    switch (stop) {
    case Stop::None:
        return "none";
    case Stop::BadAddress:
        return "bad-address";
    case Stop::NotPermitted:
        return "not-permitted";
    case Stop::EchoFailed:
        return "echo-failed";
    case Stop::Cancelled:
        return "cancelled";
    }
    return "?";
}

bool BecomeUser(unsigned id) {
    const gid_t group = id;
    return ::setgroups(0, nullptr) == 0 && ::setgid(group) == 0 && ::setuid(id) == 0;
}

} // namespace

int main(int argc, char** argv) {
    using Socket = ruz::IcmpEchoClient::Socket;
    Socket kind = Socket::Automatic;
    std::string host;
    bool once = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--socket" && i + 1 < argc) {
            const std::string name = argv[++i];
            kind = name == "raw" ? Socket::Raw : name == "datagram" ? Socket::Datagram : Socket::Automatic;
        } else if (arg == "--as-user" && i + 1 < argc) {
            if (!BecomeUser(static_cast<unsigned>(std::atoi(argv[++i])))) {
                std::cerr << "echo_probe: cannot change the user\n";
                return 2;
            }
        } else if (arg == "--once") {
            once = true;
        } else {
            host = arg;
        }
    }
    ruz::IcmpEchoClient echo(kind);
    const auto socket = [&] { return echo.lastSocket() == Socket::Raw ? "raw" : "datagram"; };
    if (once) {
        const ruz::EchoSent sent = echo.send(host);
        if (sent.status != ruz::EchoSent::Status::Sent) {
            std::cout << "not sent: " << sent.error << '\n';
            return 0;
        }
        const std::optional<std::size_t> reply = ruz::AwaitReply(echo);
        std::cout << "reply=" << (reply ? std::to_string(*reply) : "none") << " socket=" << socket() << '\n';
        return 0;
    }
    ruz::SystemClock clock;
    ruz::PingCheck check(echo, clock);
    const std::uint64_t start = clock.nowMs();
    const bool answered = check.Send_Ping(host);
    const std::uint64_t elapsed = clock.nowMs() - start;
    std::cout << "answered=" << answered << " Ping_Result=" << check.Ping_Result
              << " stop=" << StopName(check.stop()) << " socket=" << socket() << " elapsed_ms=" << elapsed
              << '\n';
    return 0;
}
