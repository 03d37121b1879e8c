#pragma once

#include "platform/Shell.h"

#include <string>
#include <vector>

namespace ruz::test {

// Remembers what would have been opened instead of starting a browser; with `failure` set, it
// fails as a desktop without an opener does.
class RecordingShell final : public Shell {
public:
    Result<void> open(const std::string& target) override {
        opened.push_back(target);
        if (failure.empty())
            return {};
        return Error{failure};
    }
    std::vector<std::string> opened;
    std::string failure;
};

} // namespace ruz::test
