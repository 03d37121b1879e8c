#pragma once

#include <string>

namespace ruz {

// The title of each kind of box, in the language in use.
struct MessageTitles {
    std::string error = "Error";
    std::string warning = "Warning";
    std::string question = "Confirm";
};

// Modal message boxes: error and warning with a single OK button, questions with Yes and No.
// The text is shown as given (never as markup) and can be selected, so an address or a path in
// it can be copied.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual void error(const std::string& text) = 0;
    virtual void warning(const std::string& text) = 0;
    // True when the user answers Yes.
    virtual bool question(const std::string& text) = 0;
    // A question about something that may do harm: a warning with Yes and No where No is the
    // default, so that Enter or Escape declines. True when the user answers Yes.
    virtual bool warningQuestion(const std::string& text) = 0;
    // Boxes that show no title ignore them.
    virtual void setTitles(const MessageTitles& titles) { (void)titles; }
};

} // namespace ruz
