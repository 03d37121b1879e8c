#include "platform/HttpClient.h"

#include <curl/curl.h>

#include <memory>
#include <optional>

namespace ruz {
namespace {

// Anything larger is not an answer this program asks for.
constexpr std::size_t MaxBodyBytes = 1024 * 1024;
// Only an upper bound: the wait ends at once on network activity, curl's own timers or a stop.
constexpr int WaitStepMs = 1000;

struct EasyCleanup {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiCleanup {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct ListCleanup {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

bool CurlReady() {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

struct Body {
    std::string text;
    bool tooLarge = false;
};

std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* target) {
    auto* body = static_cast<Body*>(target);
    const std::size_t bytes = size * count;
    if (body->text.size() + bytes > MaxBodyBytes) {
        body->tooLarge = true;
        return 0; // makes curl end the transfer with a write error
    }
    body->text.append(data, bytes);
    return bytes;
}

Error CurlError(const std::string& url, CURLcode code, const char* detail) {
    return Error{"request to \"" + url + "\" failed: " + (*detail ? detail : curl_easy_strerror(code))};
}

// Runs the transfer on this thread through a multi handle, whose wait a stop request from another
// thread cuts short. Nothing when it was stopped.
std::optional<CURLcode> Perform(CURL* easy, const std::stop_token& stop) {
    const std::unique_ptr<CURLM, MultiCleanup> multi(curl_multi_init());
    if (!multi || curl_multi_add_handle(multi.get(), easy) != CURLM_OK)
        return CURLE_OUT_OF_MEMORY;
    CURLcode result = CURLE_OK;
    bool stopped = false;
    {
        CURLM* const m = multi.get();
        const std::stop_callback wake(stop, [m] { curl_multi_wakeup(m); });
        for (int running = 1; running;) {
            if (stop.stop_requested()) {
                stopped = true;
                break;
            }
            if (curl_multi_perform(m, &running) != CURLM_OK) {
                result = CURLE_RECV_ERROR;
                break;
            }
            if (running)
                curl_multi_poll(m, nullptr, 0, WaitStepMs, nullptr);
        }
    }
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi.get(), &queued)) {
        if (message->msg == CURLMSG_DONE)
            result = message->data.result;
    }
    // With CURLOPT_QUICK_EXIT this leaves a name look-up still under way to its own thread.
    curl_multi_remove_handle(multi.get(), easy);
    if (stopped)
        return std::nullopt;
    return result;
}

} // namespace

Result<std::string> CurlHttpClient::get(const HttpGet& request, std::stop_token stop) {
    if (!CurlReady())
        return Error{"the network library could not be started"};
    const std::unique_ptr<CURL, EasyCleanup> easy(curl_easy_init());
    if (!easy)
        return Error{"the network library could not be started"};

    std::unique_ptr<curl_slist, ListCleanup> headers;
    for (const std::string& header : request.headers) {
        curl_slist* grown = curl_slist_append(headers.get(), header.c_str());
        if (grown == nullptr)
            return Error{"out of memory building the request"};
        (void)headers.release(); // now owned by `grown`
        headers.reset(grown);
    }

    Body body;
    char detail[CURL_ERROR_SIZE] = {};
    CURL* e = easy.get();
    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_HTTP_VERSION,
                     request.version == HttpVersion::Http1_0 ? CURL_HTTP_VERSION_1_0 : CURL_HTTP_VERSION_1_1);
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers.get());
    if (!request.userAgent.empty())
        curl_easy_setopt(e, CURLOPT_USERAGENT, request.userAgent.c_str());
    // An empty proxy switches off the proxy variables of the environment as well.
    curl_easy_setopt(e, CURLOPT_PROXY, "");
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeLimit.count()));
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L); // curl runs on threads of its callers
    // Otherwise curl waits for the system's name look-up to give up before it reports the time
    // limit, which against a silent name server takes tens of seconds.
    curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, detail);

    const std::optional<CURLcode> result = Perform(e, stop);
    if (!result)
        return Error{"request to \"" + request.url + "\" was stopped"};
    if (body.tooLarge)
        return Error{"request to \"" + request.url + "\" failed: the answer is too large"};
    if (*result != CURLE_OK)
        return CurlError(request.url, *result, detail);
    long status = 0;
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299)
        return Error{"request to \"" + request.url + "\" failed: status " + std::to_string(status)};
    return std::move(body.text);
}

} // namespace ruz
