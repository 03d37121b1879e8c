#pragma once

#include "platform/NetworkInterfaces.h"

#include <utility>
#include <vector>

namespace ruz::test {

// This computer's interfaces as the test says they are.
class ScriptedInterfaces final : public NetworkInterfaces {
public:
    explicit ScriptedInterfaces(std::vector<NetworkInterface> list = {{"lo", {127, 0, 0, 1}, 8}})
        : list_(std::move(list)) {}
    Result<std::vector<NetworkInterface>> ipv4() const override { return list_; }

private:
    std::vector<NetworkInterface> list_;
};

} // namespace ruz::test
