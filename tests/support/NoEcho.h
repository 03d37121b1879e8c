#pragma once

#include "platform/IcmpEcho.h"

#include <string>
#include <vector>

namespace ruz::test {

// An echo client that sends nothing anywhere: every request fails at once and is recorded.
class NoEcho final : public EchoClient {
public:
    EchoSent send(const std::string& host) override {
        hosts.push_back(host);
        return {EchoSent::Status::Failed, "no network in this test"};
    }
    std::optional<std::size_t> poll() override { return std::nullopt; }

    std::vector<std::string> hosts;
};

} // namespace ruz::test
