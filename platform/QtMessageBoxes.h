#pragma once

#include "platform/MessageBoxes.h"

namespace ruz {

// Modal Qt message boxes over the active window.
class QtMessageBoxes final : public MessageBoxes {
public:
    void error(const std::string& text) override;
    void warning(const std::string& text) override;
    bool question(const std::string& text) override;
};

} // namespace ruz
