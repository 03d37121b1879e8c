/*
 * Tests the version check. Conv_Version turns a version text into a number and
 * NewerVersionPublished decides on a reply body. VersionChecker sends its requests over
 * CurlHttpClient to a local server, and the tests cover time limits, stop requests and an unusable
 * library. Background checks run on HeldHttp, which keeps each request waiting until the test
 * releases it with a reply or an Error. This shows that callers asking during a running check
 * share its one request, and that a dropped handle hears nothing. The page links built from the
 * server address are checked last.
 */
#include "options/VersionCheck.h"

#include "HeldHttp.h"
#include "LocalHttpServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <utility>
#include <vector>

using namespace ruz;
using namespace std::chrono_literals;
using test::LocalHttpServer;
using testing::ElementsAre;
using testing::Pair;

namespace {

struct VersionCase {
    const char* text;
    int number;
};

// Each case pairs a text with the number Conv_Version must return, and -1 with a text it must
// refuse.
TEST(ConvVersion, ReadsADigitAPointAndThreeDigitsAfterTheFirstBlank) {
    const VersionCase cases[] = {
        {"1.002", 1002},
        {"VER. 1.003", 1003},
        {"VER.   1.004  ", 1004},
        {"1.010", 1010},
        {"VER. 1.0035", 1003}, // past the fifth character nothing counts
        {"VER. 1x003", 1003},  // the second character is skipped, whatever it is
        {"VER. 10.001", -1},
        {"VER. 2.0", -1},
        {"VER. 1.00a", -1},
        {"VER. $.abc", -1}, // no hexadecimal
        {"VER. -.003", -1},
        {"VER. +.003", -1},
        {"VER.", -1},
        {"", -1},
    };
    // The text is streamed in quotes so that blanks and empty input show in a failure message.
    for (const VersionCase& c : cases)
        EXPECT_EQ(Conv_Version(c.text), c.number) << '"' << c.text << '"';
}

// The status and body the local server sends, and whether the checker must report a newer version.
struct ReplyCase {
    const char* name;
    int status;
    const char* body;
    bool newer;
};

const ReplyCase Replies[] = {
    {"newer", 200, "VER. 1.003", true},
    {"equal", 200, "VER. 1.002", false},
    {"older", 200, "VER. 1.001", false},
    {"none published, any case, blanks and line breaks", 200, " \r\n ver. 0.000 \r\n", false},
    {"newer between line breaks", 200, "\r\nVER. 1.003\r\n", true},
    {"no prefix", 200, "1.010", true},
    {"too short", 200, "VER. 2.0", false},
    {"two digits before the point", 200, "VER. 10.001", false},
    {"error page", 200, "<html><body><h1>Server Error</h1></body></html>", false},
    {"empty body", 200, "", false},
    {"newer body under an error status", 500, "VER. 9.999", false},
    {"not found", 404, "VER. 1.003", false},
};

TEST(CheckVersion, DecidesOnTheReplyText) {
    for (const ReplyCase& c : Replies) {
        // NewerVersionPublished sees only the body, so cases with an error status are left to the
        // server test.
        if (c.status == 200) {
            EXPECT_EQ(NewerVersionPublished(c.body), c.newer) << c.name;
        }
    }
}

TEST(CheckVersion, AsksTheServerAsTheMakerExpectsAndReadsEachReply) {
    LocalHttpServer server("");
    // A proxy from the environment must not be used: this one would refuse the connection.
    ::setenv("http_proxy", LocalHttpServer::closedUrl().c_str(), 1);
    CurlHttpClient http;
    // Each request is given five seconds.
    VersionChecker checker(http, server.url(), 5s);
    for (const ReplyCase& c : Replies) {
        server.setResponse(LocalHttpServer::answer(c.body, c.status));
        EXPECT_EQ(checker.Check_Version(), c.newer) << c.name;
    }
    ::unsetenv("http_proxy");

    // The head of each request as the server received it. Exactly one per case shows the client
    // makes no extra requests.
    const std::vector<std::string> requests = server.requests();
    ASSERT_EQ(requests.size(), std::size(Replies));
    for (const std::string& head : requests) {
        // The exact path, query and HTTP/1.0 request line the server is asked with.
        EXPECT_TRUE(head.starts_with("GET /home/download/GetversionSW.asp?nomesw=KT40820 HTTP/1.0\r\n"))
            << head;
        EXPECT_NE(
            head.find("\r\nAccept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n"),
            std::string::npos)
            << head;
        EXPECT_NE(head.find("\r\nUser-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n"), std::string::npos)
            << head;
        EXPECT_EQ(head.find("Cookie"), std::string::npos) << head; // the server sets one every time
        EXPECT_EQ(head.find("Proxy"), std::string::npos) << head;
        EXPECT_EQ(head.find("Authorization"), std::string::npos) << head;
    }
}

TEST(CheckVersion, AServerThatNeverAnswersIsGivenUpAtTheTimeLimit) {
    auto server = LocalHttpServer::silent();
    CurlHttpClient http;
    // A 300 ms limit. The lower bound shows the client waited, the upper bound shows it gave up,
    // and the single request shows it did reach the server.
    VersionChecker checker(http, server.url(), 300ms);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(checker.Check_Version());
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_GE(took, 250ms);
    EXPECT_LT(took, 3s);
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST(CheckVersion, NoServerIsNoNewerVersion) {
    CurlHttpClient http;
    // A refused connection is reported as no newer version, not as a failure the caller sees.
    VersionChecker checker(http, LocalHttpServer::closedUrl(), 5s);
    EXPECT_FALSE(checker.Check_Version());
}

TEST(CurlHttpClient, AStopRequestEndsTheWaitAtOnce) {
    auto server = LocalHttpServer::silent();
    CurlHttpClient http;
    HttpGet get;
    get.url = server.url() + "/";
    get.timeLimit = 50s; // far off: only the stop can end it as "stopped"
    std::stop_source stop;
    // Polls until the server holds the request, so the stop comes during the wait and not before
    // the request is sent.
    std::jthread stopper([&] {
        while (server.requests().empty())
            std::this_thread::sleep_for(5ms);
        stop.request_stop();
    });
    // On failure the Result carries the reason as text.
    const Result<std::string> reply = http.get(get, stop.get_token());
    ASSERT_FALSE(reply);
    EXPECT_NE(reply.error().find("was stopped"), std::string::npos) << reply.error();
}

// libcurl is loaded by the first request; without a usable one each request fails with the
// reason, and nothing else stops.
TEST(CurlHttpClient, AnUnusableLibraryFailsTheRequestWithTheReason) {
    // A library that cannot be found gives the loader's own reason after the colon. A library that
    // loads but lacks the curl entry point gives the reason in the expected text.
    const std::pair<const char*, const char*> cases[] = {
        {"libcurl-absent.so.0", "libcurl-absent.so.0 could not be loaded: "},
        {"libc.so.6", "libc.so.6 could not be loaded: it has no curl_global_init"},
    };
    for (const auto& [library, reason] : cases) {
        CurlHttpClient http(library);
        HttpGet get;
        // The library fails before any connection is made, so an address where nothing listens is
        // enough.
        get.url = LocalHttpServer::closedUrl() + "/";
        const Result<std::string> reply = http.get(get, {});
        ASSERT_FALSE(reply) << library;
        EXPECT_NE(reply.error().find(reason), std::string::npos) << reply.error();
    }
}

// Outcomes of background checks as they arrive on the checking thread.
class Outcomes {
public:
    // Gives the callback to hand to checkInBackground. It takes the mutex because it runs on the
    // checking thread, not the test's thread.
    VersionChecker::Outcome record(std::string who) {
        return [this, who](bool newer) {
            const std::lock_guard lock(mutex_);
            got_.emplace_back(who, newer);
            arrived_.notify_all();
        };
    }
    std::vector<std::pair<std::string, bool>> waitFor(std::size_t count) {
        std::unique_lock lock(mutex_);
        // Returns every outcome so far once at least count have arrived. It blocks for good if
        // they never do.
        arrived_.wait(lock, [&] { return got_.size() >= count; });
        return got_;
    }

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<std::pair<std::string, bool>> got_;
};

TEST(BackgroundCheck, CallersAskingWhileACheckRunsShareItsOneRequest) {
    Outcomes outcomes;
    test::HeldHttp http;
    VersionChecker checker(http, "http://127.0.0.1:9");
    const auto timer = checker.checkInBackground(outcomes.record("timer"));
    // Waits until the first check's request is in flight, so the second caller asks while it runs.
    http.waitForRequests(1);
    const auto button = checker.checkInBackground(outcomes.record("button"));
    http.release(std::string("VER. 1.003"));
    // Both callers get the one outcome, in the order they asked.
    EXPECT_THAT(outcomes.waitFor(2), ElementsAre(Pair("timer", true), Pair("button", true)));
    EXPECT_EQ(http.requests(), 1);

    // Once it has ended, the next caller's check asks again.
    const auto later = checker.checkInBackground(outcomes.record("later"));
    http.waitForRequests(2);
    // A failed request counts as no newer version.
    http.release(Error{"refused"});
    EXPECT_EQ(outcomes.waitFor(3).back(), std::make_pair(std::string("later"), false));
}

TEST(BackgroundCheck, ADroppedWaitHearsNothing) {
    Outcomes outcomes;
    test::HeldHttp http;
    VersionChecker checker(http, "http://127.0.0.1:9");
    // Both callers share one request. Only the first drops its handle before the reply.
    auto dropped = checker.checkInBackground(outcomes.record("dropped"));
    const auto kept = checker.checkInBackground(outcomes.record("kept"));
    http.waitForRequests(1);
    dropped.reset();
    EXPECT_FALSE(dropped);
    http.release(std::string("VER. 1.003"));
    // Waits for the kept caller's outcome before a new check is asked for.
    outcomes.waitFor(1);
    // A later check's outcome comes after everything the first one handed out.
    const auto last = checker.checkInBackground(outcomes.record("last"));
    http.waitForRequests(2);
    http.release(std::string("VER. 1.001"));
    // The dropped caller is missing, and the later check's outcome arrives after the shared one.
    EXPECT_THAT(outcomes.waitFor(2), ElementsAre(Pair("kept", true), Pair("last", false)));
}

TEST(BackgroundCheck, DestroyingTheCheckerStopsItsRunningRequest) {
    test::HeldHttp http; // never released: only the stop ends the request
    auto checker = std::make_unique<VersionChecker>(http, "http://127.0.0.1:9");
    auto pending = checker->checkInBackground([](bool) {});
    http.waitForRequests(1);
    // The handle is dropped first, then the checker. The test only finishes if destroying the
    // checker ends the held request.
    pending.reset();
    checker.reset();
    // Stopping does not send the request again.
    EXPECT_EQ(http.requests(), 1);
}

TEST(VersionLinks, PointAtTheMakersPagesOnTheConfiguredServer) {
    CurlHttpClient http;
    VersionChecker checker(http, "http://127.0.0.1:8");
    // The pages are built on the address the checker was given. LinkAnchor escapes <, > and & in
    // the text.
    EXPECT_EQ(checker.downloadPage(), "http://127.0.0.1:8/Home/download/download.asp#KD40820");
    EXPECT_EQ(MakerHomePage("http://127.0.0.1:8"), "http://127.0.0.1:8/HOME/default.asp?frompg=KT40820");
    EXPECT_TRUE(MakerServerUrl().starts_with("http://"));
    EXPECT_EQ(LinkAnchor("http://h/a#b", "New <Version> & more"),
              "<a href=\"http://h/a#b\">New &lt;Version&gt; &amp; more</a>");
}

} // namespace
