#pragma once

#include <string>

namespace ruz {

// Modal message boxes: error and warning with a single OK button, a question with Yes and No.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual void error(const std::string& text) = 0;
    virtual void warning(const std::string& text) = 0;
    // True when the user answers Yes.
    virtual bool question(const std::string& text) = 0;
};

} // namespace ruz
