#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace ruz::test {

// An HTTP server on 127.0.0.1 for the version check: answers every connection with the scripted
// response after an optional delay, or never when silent, and keeps each request head it read.
// It stops when destroyed, and by itself after a minute at the latest.
class LocalHttpServer {
public:
    explicit LocalHttpServer(std::string response, std::chrono::milliseconds delay = {});
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // A server that accepts connections and reads the request but never answers.
    static LocalHttpServer silent() { return LocalHttpServer(Silent{}); }

    // "http://127.0.0.1:<port>"
    std::string url() const;
    void setResponse(std::string response);
    std::vector<std::string> requests() const;

    // A complete HTTP/1.0 answer with a body.
    static std::string answer(std::string_view body, int status = 200);
    // An address on 127.0.0.1 where nothing listens.
    static std::string closedUrl();

private:
    struct Silent {};
    explicit LocalHttpServer(Silent);
    void listen();
    void serve();

    int listener_ = -1;
    int port_ = 0;
    bool silent_ = false;
    std::chrono::milliseconds delay_{};
    mutable std::mutex mutex_;
    std::string response_;
    std::vector<std::string> requests_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace ruz::test
