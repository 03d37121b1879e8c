#pragma once

#include "platform/HttpClient.h"

namespace ruz::test {

// An HTTP client on a machine without a network: every request fails at once.
class UnreachableHttp final : public HttpClient {
public:
    Result<std::string> get(const HttpGet& request, const std::function<void()>&) override {
        ++requests;
        return Error{"cannot reach " + request.url};
    }
    int requests = 0;
};

} // namespace ruz::test
