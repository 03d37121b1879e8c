#pragma once

#include "platform/Result.h"

#include <string>

namespace ruz {

// The desktop's "open": shows a web address in the default browser.
class Shell {
public:
    virtual ~Shell() = default;
    // Hands the target to the desktop and returns at once; the outcome is not awaited.
    virtual Result<void> open(const std::string& target) = 0;
};

class DesktopShell final : public Shell {
public:
    // `opener` is the desktop's open command, looked up on PATH.
    explicit DesktopShell(std::string opener = "xdg-open") : opener_(std::move(opener)) {}
    Result<void> open(const std::string& target) override;

private:
    std::string opener_;
};

} // namespace ruz
