#pragma once

#include "platform/Result.h"

#include <chrono>
#include <stop_token>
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

// An HTTP client that blocks the calling thread until the request ends: run it off the interface
// thread. Safe to use from several threads at once.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    // The body of a 2xx answer; any other status, a network failure, the time limit or a stop
    // request is an error. A stop request ends the wait at once.
    virtual Result<std::string> get(const HttpGet& request, std::stop_token stop) = 0;
};

// Over libcurl, loaded when the first request runs: a missing or unusable library makes each
// request fail with the reason, and the program runs on without it.
class CurlHttpClient final : public HttpClient {
public:
    explicit CurlHttpClient(std::string library = "libcurl.so.4");
    Result<std::string> get(const HttpGet& request, std::stop_token stop) override;

private:
    std::string library_;
};

} // namespace ruz
