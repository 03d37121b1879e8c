#pragma once

#include "platform/Result.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace ruz {

enum class HttpVersion { Http1_0, Http1_1 };

// One GET request. No cookies, no authentication and no proxy are ever used.
struct HttpGet {
    std::string url;
    HttpVersion version = HttpVersion::Http1_1;
    std::vector<std::string> headers; // "Name: value"
    std::string userAgent;
    std::chrono::milliseconds timeLimit{10000}; // for the whole request, name look-up included
};

// An HTTP client that blocks its caller but lets it keep other work going while it waits.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    // The body of a 2xx answer; any other status, a network failure or the time limit is an
    // error. `whileWaiting`, when set, runs every few milliseconds until the request ends.
    virtual Result<std::string> get(const HttpGet& request, const std::function<void()>& whileWaiting) = 0;
};

class CurlHttpClient final : public HttpClient {
public:
    Result<std::string> get(const HttpGet& request, const std::function<void()>& whileWaiting) override;
};

} // namespace ruz
