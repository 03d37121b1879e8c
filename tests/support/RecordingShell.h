#pragma once

#include "platform/Shell.h"

#include <string>
#include <vector>

namespace ruz::test {

// Remembers what would have been opened instead of starting a browser.
class RecordingShell final : public Shell {
public:
    Result<void> open(const std::string& target) override {
        opened.push_back(target);
        return {};
    }
    std::vector<std::string> opened;
};

} // namespace ruz::test
