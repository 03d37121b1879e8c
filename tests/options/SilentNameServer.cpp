/*
 * Builds, once per process, a sandbox in which host-name look-ups reach a UDP socket that never
 * replies. Enter checks for root, unshares the network and mount namespaces and makes every mount
 * private. It then runs three steps in order: bind-mount a private resolv.conf, bring loopback up,
 * and bind the socket. EnterSilentNameServerSandbox caches the first outcome in a function-local
 * static, so the steps run at most once. WaitForNameQuery polls the socket that StartNameServer
 * bound, so the sandbox must have been entered successfully before it is called.
 */
#include "SilentNameServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace ruz::test {
namespace {

// The system's own look-up would wait 5 s twice for each query: well past any time limit we set.
constexpr const char* ResolvConf = "nameserver 127.0.0.1\noptions timeout:5 attempts:2\n";

// Shared between StartNameServer, which binds it, and WaitForNameQuery, which polls it; stays -1
// until the socket is made.
int nameServer = -1;

// Reads errno at call time, so each caller keeps the failing call's errno intact until this runs.
std::string Failed(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

// A private copy of resolv.conf mounted over the system's; the copy is unlinked at once, the mount
// keeps it.
std::optional<std::string> MountResolvConf() {
    // mkstemp rewrites the trailing X's in place, so the name must live in a writable array.
    char path[] = "/tmp/ruz-resolv-XXXXXX";
    const int fd = ::mkstemp(path);
    if (fd < 0)
        return Failed("cannot make a file in /tmp");
    const std::size_t length = std::strlen(ResolvConf);
    const bool written = ::write(fd, ResolvConf, length) == static_cast<ssize_t>(length);
    ::close(fd);
    // The bind mount is tried only when every byte was written, so a short write never ends up
    // mounted.
    const bool mounted = written && ::mount(path, "/etc/resolv.conf", nullptr, MS_BIND, nullptr) == 0;
    // Saved because unlink may overwrite errno before Failed reads the mount's error.
    const int error = errno;
    ::unlink(path);
    errno = error;
    if (!mounted)
        return Failed("cannot mount a private /etc/resolv.conf");
    return std::nullopt;
}

std::optional<std::string> SwitchOnLoopback() {
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return Failed("cannot make a socket");
    ifreq request{};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    // Reads the current flags first and adds IFF_UP to them, so the other flags are written back
    // unchanged.
    bool on = ::ioctl(fd, SIOCGIFFLAGS, &request) == 0;
    if (on) {
        request.ifr_flags |= IFF_UP;
        on = ::ioctl(fd, SIOCSIFFLAGS, &request) == 0;
    }
    const int error = errno;
    ::close(fd);
    errno = error;
    if (!on)
        return Failed("cannot switch on loopback");
    return std::nullopt;
}

// Bound, so no "port unreachable" comes back, and never read.
std::optional<std::string> StartNameServer() {
    nameServer = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(53);
    if (nameServer < 0 || ::bind(nameServer, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return Failed("cannot take 127.0.0.1:53");
    return std::nullopt;
}

// A failing step ends the sequence and its message becomes the outcome; later steps never run.
std::optional<std::string> Enter() {
    if (::geteuid() != 0)
        return "needs root to make network and mount namespaces";
    if (::unshare(CLONE_NEWNS | CLONE_NEWNET) != 0)
        return Failed("cannot make network and mount namespaces");
    // Private first, so that nothing mounted here reaches the host.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return Failed("cannot make the mounts private");
    for (const auto step : {MountResolvConf, SwitchOnLoopback, StartNameServer}) {
        if (auto failure = step())
            return failure;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> EnterSilentNameServerSandbox() {
    // Initialised once, on the first call; later callers get the same value even after a failure,
    // without retrying.
    static const std::optional<std::string> failure = Enter();
    return failure;
}

void WaitForNameQuery() {
    pollfd entry{nameServer, POLLIN, 0};
    // Blocks with no time limit, retrying only when a signal interrupts the poll.
    while (::poll(&entry, 1, -1) < 0 && errno == EINTR) {
    }
}

} // namespace ruz::test
