#pragma once

#include "platform/HttpClient.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>

namespace ruz {

// The version this program is; the About box shows it and the version check compares with it.
inline constexpr const char* OwnVersion = "1.002";
inline constexpr std::chrono::milliseconds VersionRequestTimeLimit{10000};

// The number in a version text such as "VER. 1.003" (1003), or -1 when it holds none: the text
// after the first blank (or all of it), trimmed, must be a digit, any character and three digits;
// anything after the fifth character is ignored.
int Conv_Version(std::string_view text);

// The decision of Check_Version on the reply text (empty when the request failed): true only for
// a readable version above our own.
bool NewerVersionPublished(std::string_view replyText);

// "http://" and the maker's web server the program was built for.
std::string MakerServerUrl();
// The maker's home page on a server given as "http://host[:port]".
std::string MakerHomePage(std::string_view serverUrl);

// A link label's text: `text` drawn as a link to `target`.
std::string LinkAnchor(std::string_view target, std::string_view text);

// Asks the maker's web server whether a newer version of this program is published, one request
// at a time and away from the interface thread.
class VersionChecker {
public:
    using Outcome = std::function<void(bool newer)>;

    // A caller's wait for the outcome of a background check. Dropping it drops the outcome: once
    // reset() returns, the caller's Outcome is neither running nor run later. Must not outlive
    // the checker.
    class Pending {
    public:
        Pending() = default;
        Pending(Pending&& other) noexcept;
        Pending& operator=(Pending&& other) noexcept;
        ~Pending() { reset(); }
        void reset();
        // Waiting, or at least not reset since the outcome was handed over.
        explicit operator bool() const { return checker_ != nullptr; }

    private:
        friend class VersionChecker;
        Pending(VersionChecker* checker, std::uint64_t id) : checker_(checker), id_(id) {}
        VersionChecker* checker_ = nullptr;
        std::uint64_t id_ = 0;
    };

    explicit VersionChecker(HttpClient& http, std::string serverUrl = MakerServerUrl(),
                            std::chrono::milliseconds timeLimit = VersionRequestTimeLimit);
    // Gives up a running check at once (its thread is stopped and joined); its callers hear nothing.
    ~VersionChecker() = default;
    VersionChecker(const VersionChecker&) = delete;
    VersionChecker& operator=(const VersionChecker&) = delete;

    // The version request: HTTP/1.0 GET with the headers the maker's server expects.
    HttpGet request() const;
    // The download page the newer-version links lead to.
    std::string downloadPage() const;

    // Check_Version on the calling thread: sends the request and decides. Any failure, the time
    // limit and a stop request included, counts as no newer version and is not reported.
    bool Check_Version(std::stop_token stop = {});

    // Check_Version on a thread of its own. Checks never overlap: a caller who asks while one runs
    // gets that one's outcome. `ended` runs on the checking thread (or on this one when no thread
    // could be started) with the checker locked, so it must only hand the outcome on.
    [[nodiscard]] Pending checkInBackground(Outcome ended);

private:
    void run(const std::stop_token& stop);
    void forget(std::uint64_t id);
    void deliver(bool newer);

    HttpClient& http_;
    std::string serverUrl_;
    std::chrono::milliseconds timeLimit_;

    std::mutex mutex_;
    std::map<std::uint64_t, Outcome> waiting_;
    std::uint64_t nextId_ = 1;
    bool checking_ = false;
    std::jthread worker_; // last, so it is stopped and joined before the rest goes
};

} // namespace ruz
