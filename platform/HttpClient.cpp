#include "platform/HttpClient.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>

namespace ruz {
namespace {

// Anything larger is not an answer this program asks for.
constexpr std::size_t MaxBodyBytes = 1024 * 1024;
// Only an upper bound: the wait ends at once on network activity, curl's own timers or a stop.
constexpr int WaitStepMs = 1000;

// The libcurl entry points this client calls. The library is loaded when the first request runs,
// not linked: it and the libraries it brings (TLS, name look-up, authentication) would cost every
// start time and memory, and most runs of the program never make a request.
struct Curl {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_poll) multi_poll = nullptr;
    decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
};

Result<Curl> LoadCurl(const std::string& library) {
    const std::string cannot = "the network library " + library + " could not be loaded";
    // Never closed: curl keeps global state, and may keep name look-ups running on threads of its
    // own, for as long as the program runs.
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        return Error{cannot + ": " + dlerror()};
    Curl curl;
    std::string missing;
    const auto find = [&](const char* name, auto& entry) {
        entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(dlsym(handle, name));
        if (entry == nullptr && missing.empty())
            missing = name;
    };
    find("curl_global_init", curl.global_init);
    find("curl_easy_init", curl.easy_init);
    find("curl_easy_cleanup", curl.easy_cleanup);
    find("curl_easy_setopt", curl.easy_setopt);
    find("curl_easy_getinfo", curl.easy_getinfo);
    find("curl_easy_strerror", curl.easy_strerror);
    find("curl_multi_init", curl.multi_init);
    find("curl_multi_cleanup", curl.multi_cleanup);
    find("curl_multi_add_handle", curl.multi_add_handle);
    find("curl_multi_remove_handle", curl.multi_remove_handle);
    find("curl_multi_perform", curl.multi_perform);
    find("curl_multi_poll", curl.multi_poll);
    find("curl_multi_wakeup", curl.multi_wakeup);
    find("curl_multi_info_read", curl.multi_info_read);
    find("curl_slist_append", curl.slist_append);
    find("curl_slist_free_all", curl.slist_free_all);
    if (!missing.empty())
        return Error{cannot + ": it has no " + missing + " (a newer libcurl is needed)"};
    if (curl.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        return Error{"the network library could not be started"};
    return curl;
}

// Each library once for the whole program, by the first request that needs it. A failure is not
// kept, so that a library installed meanwhile serves the next request.
Result<const Curl*> LoadedCurl(const std::string& library) {
    static std::mutex mutex;
    static std::map<std::string, Curl> loaded;
    const std::lock_guard lock(mutex);
    if (const auto found = loaded.find(library); found != loaded.end())
        return &found->second;
    Result<Curl> curl = LoadCurl(library);
    if (!curl)
        return Error{curl.error()};
    return &loaded.emplace(library, curl.value()).first->second;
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

Error CurlError(const Curl& curl, const std::string& url, CURLcode code, const char* detail) {
    return Error{"request to \"" + url + "\" failed: " + (*detail ? detail : curl.easy_strerror(code))};
}

// Runs the transfer on this thread through a multi handle, whose wait a stop request from another
// thread cuts short. Nothing when it was stopped.
std::optional<CURLcode> Perform(const Curl& curl, CURL* easy, const std::stop_token& stop) {
    const std::unique_ptr<CURLM, decltype(curl.multi_cleanup)> multi(curl.multi_init(), curl.multi_cleanup);
    if (!multi || curl.multi_add_handle(multi.get(), easy) != CURLM_OK)
        return CURLE_OUT_OF_MEMORY;
    CURLcode result = CURLE_OK;
    bool stopped = false;
    {
        CURLM* const m = multi.get();
        const std::stop_callback wake(stop, [&curl, m] { curl.multi_wakeup(m); });
        for (int running = 1; running;) {
            if (stop.stop_requested()) {
                stopped = true;
                break;
            }
            if (curl.multi_perform(m, &running) != CURLM_OK) {
                result = CURLE_RECV_ERROR;
                break;
            }
            if (running)
                curl.multi_poll(m, nullptr, 0, WaitStepMs, nullptr);
        }
    }
    int queued = 0;
    while (CURLMsg* message = curl.multi_info_read(multi.get(), &queued)) {
        if (message->msg == CURLMSG_DONE)
            result = message->data.result;
    }
    // With CURLOPT_QUICK_EXIT this leaves a name look-up still under way to its own thread.
    curl.multi_remove_handle(multi.get(), easy);
    if (stopped)
        return std::nullopt;
    return result;
}

} // namespace

CurlHttpClient::CurlHttpClient(std::string library) : library_(std::move(library)) {}

Result<std::string> CurlHttpClient::get(const HttpGet& request, std::stop_token stop) {
    const Result<const Curl*> loaded = LoadedCurl(library_);
    if (!loaded)
        return Error{"request to \"" + request.url + "\" failed: " + loaded.error()};
    const Curl& curl = *loaded.value();
    const std::unique_ptr<CURL, decltype(curl.easy_cleanup)> easy(curl.easy_init(), curl.easy_cleanup);
    if (!easy)
        return Error{"the network library could not be started"};

    std::unique_ptr<curl_slist, decltype(curl.slist_free_all)> headers(nullptr, curl.slist_free_all);
    for (const std::string& header : request.headers) {
        curl_slist* grown = curl.slist_append(headers.get(), header.c_str());
        if (grown == nullptr)
            return Error{"out of memory building the request"};
        (void)headers.release(); // now owned by `grown`
        headers.reset(grown);
    }

    Body body;
    char detail[CURL_ERROR_SIZE] = {};
    CURL* e = easy.get();
    // Called through the entry point, the compiler checks no value's type: numbers go as long.
    const auto set = curl.easy_setopt;
    set(e, CURLOPT_URL, request.url.c_str());
    set(e, CURLOPT_PROTOCOLS_STR, "http,https");
    set(e, CURLOPT_HTTP_VERSION,
        static_cast<long>(request.version == HttpVersion::Http1_0 ? CURL_HTTP_VERSION_1_0
                                                                  : CURL_HTTP_VERSION_1_1));
    set(e, CURLOPT_HTTPHEADER, headers.get());
    if (!request.userAgent.empty())
        set(e, CURLOPT_USERAGENT, request.userAgent.c_str());
    // An empty proxy switches off the proxy variables of the environment as well.
    set(e, CURLOPT_PROXY, "");
    set(e, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeLimit.count()));
    set(e, CURLOPT_NOSIGNAL, 1L); // curl runs on threads of its callers
    // Otherwise curl waits for the system's name look-up to give up before it reports the time
    // limit, which against a silent name server takes tens of seconds.
    set(e, CURLOPT_QUICK_EXIT, 1L);
    set(e, CURLOPT_WRITEFUNCTION, &AppendBody);
    set(e, CURLOPT_WRITEDATA, &body);
    set(e, CURLOPT_ERRORBUFFER, detail);

    const std::optional<CURLcode> result = Perform(curl, e, stop);
    if (!result)
        return Error{"request to \"" + request.url + "\" was stopped"};
    if (body.tooLarge)
        return Error{"request to \"" + request.url + "\" failed: the answer is too large"};
    if (*result != CURLE_OK)
        return CurlError(curl, request.url, *result, detail);
    long status = 0;
    curl.easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299)
        return Error{"request to \"" + request.url + "\" failed: status " + std::to_string(status)};
    return std::move(body.text);
}

} // namespace ruz
