#pragma once

#include "platform/HttpClient.h"

#include <condition_variable>
#include <mutex>

namespace ruz::test {

// An HTTP client whose requests wait until the test releases them with a reply, or until they are
// asked to stop.
class HeldHttp final : public HttpClient {
public:
    Result<std::string> get(const HttpGet&, std::stop_token stop) override {
        std::unique_lock lock(mutex_);
        const int mine = ++requests_;
        changed_.notify_all();
        if (!changed_.wait(lock, stop, [&] { return released_ >= mine; }))
            return Error{"stopped"};
        return reply_;
    }

    // Ends every request asked so far with `reply`.
    void release(Result<std::string> reply) {
        const std::lock_guard lock(mutex_);
        reply_ = std::move(reply);
        released_ = requests_;
        changed_.notify_all();
    }

    // Waits until `count` requests have been asked in all.
    void waitForRequests(int count) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return requests_ >= count; });
    }

    int requests() const {
        const std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable_any changed_;
    int requests_ = 0;
    int released_ = 0;
    Result<std::string> reply_ = Error{"no reply"};
};

} // namespace ruz::test
