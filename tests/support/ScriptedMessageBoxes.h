#pragma once

#include "platform/MessageBoxes.h"

#include <deque>
#include <string>
#include <vector>

namespace ruz::test {

// Records every message instead of showing it and answers questions from a script.
class ScriptedMessageBoxes final : public MessageBoxes {
public:
    struct Shown {
        std::string kind; // "error", "warning" or "question"
        std::string text;
    };

    // The answer to the next question; unscripted questions are answered No.
    void setNextAnswer(bool yes) { answers_.push_back(yes); }

    void error(const std::string& text) override { shown.push_back({"error", text}); }
    void warning(const std::string& text) override { shown.push_back({"warning", text}); }
    bool question(const std::string& text) override {
        shown.push_back({"question", text});
        if (answers_.empty())
            return false;
        const bool answer = answers_.front();
        answers_.pop_front();
        return answer;
    }

    void setTitles(const MessageTitles& given) override { titles = given; }

    std::vector<Shown> shown;
    MessageTitles titles; // the last titles set

private:
    std::deque<bool> answers_;
};

} // namespace ruz::test
