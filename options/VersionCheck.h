#pragma once

#include "platform/HttpClient.h"

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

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

// Asks the maker's web server whether a newer version of this program is published.
class VersionChecker {
public:
    explicit VersionChecker(HttpClient& http, std::string serverUrl = MakerServerUrl(),
                            std::chrono::milliseconds timeLimit = VersionRequestTimeLimit);

    // The version request: HTTP/1.0 GET with the headers the maker's server expects.
    HttpGet request() const;
    // The download page the newer-version links lead to.
    std::string downloadPage() const;

    // Check_Version: sends the request and decides. Any failure, the time limit included, counts
    // as no newer version and is not reported. `whileWaiting` runs every few milliseconds meanwhile.
    bool Check_Version(const std::function<void()>& whileWaiting = {});

private:
    HttpClient& http_;
    std::string serverUrl_;
    std::chrono::milliseconds timeLimit_;
};

} // namespace ruz
