/*
 * Decides whether the server publishes a newer version and runs that check on a worker thread.
 * Conv_Version turns a version text into a four-digit number, NewerVersionPublished compares the
 * server's reply with OwnVersion, and Check_Version sends the GET built by request and passes the
 * reply through both. checkInBackground queues each caller's callback under mutex_ and starts at
 * most one worker; when it ends, run hands one outcome to every waiting callback, and a Pending
 * handle removes its callback when reset.
 */
#include "options/VersionCheck.h"

#include "BuildConfig.h"
#include "app/ProgramIdentity.h"
#include "platform/HtmlText.h"
#include "platform/TrimText.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <utility>

namespace ruz {
namespace {

std::string UpperCase(std::string_view text) {
    std::string upper(text);
    // ASCII letters only; every other byte passes unchanged.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return upper;
}

} // namespace

int Conv_Version(std::string_view text) {
    // Everything up to the first blank is skipped, so "Ver. 1.234" keeps "1.234".
    const std::size_t blank = text.find(' ');
    const std::string_view version =
        TrimControls(blank == std::string_view::npos ? text : text.substr(blank + 1));
    // Fewer than five characters after trimming is no version and gives -1; characters after the
    // fifth are ignored.
    if (version.size() < 5)
        return -1;
    // Only decimal digits count: signs and hexadecimal prefixes are no version.
    int number = 0;
    // Characters 0, 2, 3 and 4 are the digits and character 1 is skipped: "1.234" gives 1234.
    for (const char digit : {version[0], version[2], version[3], version[4]}) {
        if (digit < '0' || digit > '9')
            return -1;
        number = number * 10 + (digit - '0');
    }
    return number;
}

bool NewerVersionPublished(std::string_view replyText) {
    const std::string_view reply = TrimControls(replyText);
    const std::string upper = UpperCase(reply);
    // An empty reply, which is also what a failed request becomes in Check_Version, or "VER.
    // 0.000" in any letter case means no newer version.
    if (upper.empty() || upper == "VER. 0.000")
        return false;
    const int own = Conv_Version(OwnVersion);
    const int published = Conv_Version(reply);
    // Either text being no version (-1) answers no; for example own "1.234" (1234) and reply "Ver.
    // 1.300" (1300) gives true.
    return own != -1 && published != -1 && published > own;
}

std::string MakerServerUrl() {
    return std::string("http://") + build::MakerWebServer;
}

std::string MakerHomePage(std::string_view serverUrl) {
    return std::string(serverUrl) + "/HOME/default.asp?frompg=" + MakeProgramIdentity().SW_Code;
}

std::string LinkAnchor(std::string_view target, std::string_view text) {
    return "<a href=\"" + HtmlEscaped(target) + "\">" + HtmlEscaped(text) + "</a>";
}

VersionChecker::VersionChecker(HttpClient& http, std::string serverUrl, std::chrono::milliseconds timeLimit)
    : http_(http), serverUrl_(std::move(serverUrl)), timeLimit_(timeLimit) {}

HttpGet VersionChecker::request() const {
    HttpGet get;
    get.url = serverUrl_ + "/home/download/GetversionSW.asp?nomesw=" + MakeProgramIdentity().SW_Code;
    // HTTP/1.0 with fixed accept header and user agent; the limit given to the constructor bounds
    // the whole request.
    get.version = HttpVersion::Http1_0;
    get.headers = {"Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"};
    get.userAgent = "Mozilla/3.0 (compatible; Indy Library)";
    get.timeLimit = timeLimit_;
    return get;
}

std::string VersionChecker::downloadPage() const {
    return serverUrl_ + "/Home/download/download.asp#KD40820";
}

bool VersionChecker::Check_Version(std::stop_token stop) {
    const Result<std::string> reply = http_.get(request(), std::move(stop));
    // A failed request counts as an empty reply and so as no newer version.
    return NewerVersionPublished(reply ? reply.value() : std::string());
}

VersionChecker::Pending VersionChecker::checkInBackground(Outcome ended) {
    const std::lock_guard lock(mutex_);
    const std::uint64_t id = nextId_++;
    waiting_.emplace(id, std::move(ended));
    // One request at a time: a caller arriving while one runs only waits for its outcome.
    if (!checking_) {
        // The thread of the last check has cleared checking_ as its last step: it is ending.
        if (worker_.joinable())
            worker_.join();
        try {
            worker_ = std::jthread([this](std::stop_token stop) { run(stop); });
            // Set only once the thread exists; the worker cannot clear it first, since run takes
            // mutex_, which is held here.
            checking_ = true;
        } catch (const std::system_error&) {
            deliver(false); // no thread, no request: as if the server could not be reached
        }
    }
    // The handle's reset removes this id from waiting_, so that callback is not called.
    return Pending(this, id);
}

void VersionChecker::run(const std::stop_token& stop) {
    bool newer = false;
    try {
        // Runs without mutex_, so other callers can queue while the request is under way.
        newer = Check_Version(stop);
    } catch (const std::exception&) {
        // Out of memory while asking: no newer version, like any other failed request.
    }
    const std::lock_guard lock(mutex_);
    // Clearing checking_ and delivering under one lock: a caller queued before this point gets
    // this outcome, one after it starts a new thread. After a stop request no callback is called.
    checking_ = false;
    if (!stop.stop_requested())
        deliver(newer);
}

void VersionChecker::deliver(bool newer) {
    // Both callers hold mutex_, so each callback runs under the lock and must not call forget or
    // checkInBackground on this checker.
    for (auto& [id, ended] : waiting_)
        ended(newer);
    waiting_.clear();
}

void VersionChecker::forget(std::uint64_t id) {
    const std::lock_guard lock(mutex_);
    waiting_.erase(id);
}

VersionChecker::Pending::Pending(Pending&& other) noexcept
    : checker_(std::exchange(other.checker_, nullptr)), id_(other.id_) {}

VersionChecker::Pending& VersionChecker::Pending::operator=(Pending&& other) noexcept {
    if (this != &other) {
        // The id this handle held is forgotten before it takes over the other's.
        reset();
        checker_ = std::exchange(other.checker_, nullptr);
        id_ = other.id_;
    }
    return *this;
}

void VersionChecker::Pending::reset() {
    // A null checker_ means moved-from or already reset, so calling reset twice forgets the id
    // only once.
    if (checker_ != nullptr)
        std::exchange(checker_, nullptr)->forget(id_);
}

} // namespace ruz
