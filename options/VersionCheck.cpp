#include "options/VersionCheck.h"

#include "BuildConfig.h"
#include "app/ProgramIdentity.h"

#include <algorithm>

namespace ruz {
namespace {

bool IsBlankOrControl(char c) {
    return static_cast<unsigned char>(c) <= 0x20;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlankOrControl(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlankOrControl(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string UpperCase(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return upper;
}

// Link texts come from language files, so they may hold characters the label would read as markup.
std::string EscapeMarkup(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

} // namespace

int Conv_Version(std::string_view text) {
    const std::size_t blank = text.find(' ');
    const std::string_view version = Trim(blank == std::string_view::npos ? text : text.substr(blank + 1));
    if (version.size() < 5)
        return -1;
    // Only decimal digits count: signs and hexadecimal prefixes are no version.
    int number = 0;
    for (const char digit : {version[0], version[2], version[3], version[4]}) {
        if (digit < '0' || digit > '9')
            return -1;
        number = number * 10 + (digit - '0');
    }
    return number;
}

bool NewerVersionPublished(std::string_view replyText) {
    const std::string_view reply = Trim(replyText);
    const std::string upper = UpperCase(reply);
    if (upper.empty() || upper == "VER. 0.000")
        return false;
    const int own = Conv_Version(OwnVersion);
    const int published = Conv_Version(reply);
    return own != -1 && published != -1 && published > own;
}

std::string MakerServerUrl() {
    return std::string("http://") + build::MakerWebServer;
}

std::string MakerHomePage(std::string_view serverUrl) {
    return std::string(serverUrl) + "/HOME/default.asp?frompg=" + MakeProgramIdentity().SW_Code;
}

std::string LinkAnchor(std::string_view target, std::string_view text) {
    return "<a href=\"" + EscapeMarkup(target) + "\">" + EscapeMarkup(text) + "</a>";
}

VersionChecker::VersionChecker(HttpClient& http, std::string serverUrl, std::chrono::milliseconds timeLimit)
    : http_(http), serverUrl_(std::move(serverUrl)), timeLimit_(timeLimit) {}

HttpGet VersionChecker::request() const {
    HttpGet get;
    get.url = serverUrl_ + "/home/download/GetversionSW.asp?nomesw=" + MakeProgramIdentity().SW_Code;
    get.version = HttpVersion::Http1_0;
    get.headers = {"Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"};
    get.userAgent = "Mozilla/3.0 (compatible; Indy Library)";
    get.timeLimit = timeLimit_;
    return get;
}

std::string VersionChecker::downloadPage() const {
    return serverUrl_ + "/Home/download/download.asp#KD40820";
}

bool VersionChecker::Check_Version(const std::function<void()>& whileWaiting) {
    const Result<std::string> reply = http_.get(request(), whileWaiting);
    return NewerVersionPublished(reply ? reply.value() : std::string());
}

} // namespace ruz
