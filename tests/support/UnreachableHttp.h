#pragma once

#include "platform/HttpClient.h"

#include <atomic>

namespace ruz::test {

// An HTTP client on a machine without a network: every request fails at once.
class UnreachableHttp final : public HttpClient {
public:
    Result<std::string> get(const HttpGet& request, std::stop_token) override {
        ++requests;
        return Error{"cannot reach " + request.url};
    }
    std::atomic<int> requests = 0; // counted on the checking thread
};

} // namespace ruz::test
