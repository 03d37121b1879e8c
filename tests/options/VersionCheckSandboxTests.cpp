// The version check against a name server that never answers, in namespaces the tests make. CTest
// gives each test less time than the system's own look-up takes to give up, so a check that waits
// for the look-up fails here instead of freezing the windows for it.

#include "options/VersionCheck.h"
#include "platform/HttpClient.h"

#include "SilentNameServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <string>

using namespace ruz;
using namespace std::chrono_literals;

namespace {

class SilentNameServer : public testing::Test {
protected:
    void SetUp() override {
        if (const auto failure = test::EnterSilentNameServerSandbox())
            GTEST_SKIP() << "a name server that never answers cannot be set up: " << *failure;
    }
    const std::string url = std::string("http://") + test::UnresolvedHost;
};

TEST_F(SilentNameServer, TheCheckEndsAtItsTimeLimitAsNotReached) {
    CurlHttpClient http;
    VersionChecker checker(http, url, 2s);
    const Result<std::string> reply = http.get(checker.request(), {});
    ASSERT_FALSE(reply);
    EXPECT_NE(reply.error().find("Resolving timed out"), std::string::npos) << reply.error();

    std::promise<bool> outcome;
    const auto pending = checker.checkInBackground([&](bool newer) { outcome.set_value(newer); });
    EXPECT_FALSE(outcome.get_future().get());
}

TEST_F(SilentNameServer, ClosingDuringTheLookUpDoesNotWaitForIt) {
    CurlHttpClient http;
    auto checker = std::make_unique<VersionChecker>(http, url); // the program's own time limit
    std::atomic<bool> heard = false;
    auto pending = checker->checkInBackground([&](bool) { heard = true; });
    test::WaitForNameQuery();
    pending.reset();
    checker.reset(); // as the program does when it ends
    EXPECT_FALSE(heard);
}

} // namespace
