#include "LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace ruz::test {
namespace {

using Clock = std::chrono::steady_clock;

// Lifetime ends the serving loop on its own after sixty seconds. Each readiness wait lasts at most
// PollStepMs, so stop_ is noticed within about 20 ms.
constexpr auto Lifetime = std::chrono::seconds(60);
constexpr int PollStepMs = 20;

// True as soon as poll reports any event on the socket within one poll step.
bool Readable(int fd) {
    pollfd entry{fd, POLLIN, 0};
    return ::poll(&entry, 1, PollStepMs) > 0;
}

// Reads until the blank line that ends the request head, for two seconds at most.
std::string ReadHead(int fd, const std::atomic<bool>& stop) {
    // Stops at the blank line, at the two-second deadline, at stop_, or when recv reports an error
    // or a closed peer. The head may then be partial, and body bytes read along with it are kept.
    std::string head;
    const auto giveUp = Clock::now() + std::chrono::seconds(2);
    while (!stop && Clock::now() < giveUp && head.find("\r\n\r\n") == std::string::npos) {
        if (!Readable(fd))
            continue;
        char buffer[1024];
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0)
            break;
        head.append(buffer, static_cast<std::size_t>(got));
    }
    return head;
}

void SendAll(int fd, std::string_view data) {
    while (!data.empty()) {
        // MSG_NOSIGNAL keeps a peer that has gone away from raising SIGPIPE; on any send error the
        // rest is dropped.
        const ssize_t sent = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (sent <= 0)
            return;
        data.remove_prefix(static_cast<std::size_t>(sent));
    }
}

// Port 0 lets the kernel choose a free port, which getsockname reads back into `port`.
int BoundSocket(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("cannot bind a socket on 127.0.0.1");
    port = ntohs(address.sin_port);
    return fd;
}

} // namespace

LocalHttpServer::LocalHttpServer(std::string response, std::chrono::milliseconds delay)
    : delay_(delay), response_(std::move(response)) {
    listen();
}

// A silent server keeps an empty response and answers no connection.
LocalHttpServer::LocalHttpServer(Silent) : silent_(true) {
    listen();
}

void LocalHttpServer::listen() {
    listener_ = BoundSocket(port_);
    if (::listen(listener_, 8) != 0)
        throw std::runtime_error("cannot listen on 127.0.0.1");
    // The thread starts only once the socket listens, so early connections wait in the backlog of
    // 8.
    thread_ = std::thread([this] { serve(); });
}

LocalHttpServer::~LocalHttpServer() {
    // stop_ is set first, so the serving loop, ReadHead and the delay wait all end within a poll
    // step before join returns.
    stop_ = true;
    thread_.join();
    ::close(listener_);
}

void LocalHttpServer::serve() {
    std::vector<int> held; // connections of a silent server, open until it stops
    const auto end = Clock::now() + Lifetime;
    while (!stop_ && Clock::now() < end) {
        if (!Readable(listener_))
            continue;
        const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        const std::string head = ReadHead(connection, stop_);
        std::string response;
        {
            // The response is copied under the lock, so setResponse from the test applies from the
            // next connection on.
            const std::lock_guard lock(mutex_);
            requests_.push_back(head);
            response = response_;
        }
        if (silent_) {
            held.push_back(connection);
            continue;
        }
        // Sleeps in 5 ms steps so a stopping server does not sit out the whole delay.
        for (const auto wakeUp = Clock::now() + delay_; !stop_ && Clock::now() < wakeUp;)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        SendAll(connection, response);
        ::shutdown(connection, SHUT_WR);
        ::close(connection);
    }
    // Held silent connections are closed only after the loop ends.
    for (const int connection : held)
        ::close(connection);
}

std::string LocalHttpServer::url() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

void LocalHttpServer::setResponse(std::string response) {
    const std::lock_guard lock(mutex_);
    response_ = std::move(response);
}

std::vector<std::string> LocalHttpServer::requests() const {
    const std::lock_guard lock(mutex_);
    return requests_;
}

// Only 200 gets " OK"; every other status gets " Error". For example answer("hi", 404) starts
// "HTTP/1.0 404 Error" and carries Content-Length: 2.
std::string LocalHttpServer::answer(std::string_view body, int status) {
    return "HTTP/1.0 " + std::to_string(status) + (status == 200 ? " OK" : " Error") +
           "\r\nContent-Type: text/html\r\nSet-Cookie: session=1\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + std::string(body);
}

std::string LocalHttpServer::closedUrl() {
    int port = 0;
    // The port is closed again at once, so the returned address has nothing listening behind it.
    const int fd = BoundSocket(port); // bound but not listening: connections are refused
    ::close(fd);
    return "http://127.0.0.1:" + std::to_string(port);
}

} // namespace ruz::test
