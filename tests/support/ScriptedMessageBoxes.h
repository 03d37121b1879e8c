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
        std::string kind; // "error", "warning", "question" or "warningQuestion"
        std::string text;
    };

    // The answer to the next question; unscripted questions are answered No.
    void setNextAnswer(bool yes) { answers_.push_back(yes); }

    void error(const std::string& text) override { shown.push_back({"error", text}); }
    void warning(const std::string& text) override { shown.push_back({"warning", text}); }
    bool question(const std::string& text) override { return answer("question", text); }
    bool warningQuestion(const std::string& text) override { return answer("warningQuestion", text); }

    void setTitles(const MessageTitles& given) override { titles = given; }

    std::vector<Shown> shown;
    MessageTitles titles; // the last titles set

private:
    bool answer(const char* kind, const std::string& text) {
        shown.push_back({kind, text});
        if (answers_.empty())
            return false;
        const bool yes = answers_.front();
        answers_.pop_front();
        return yes;
    }

    std::deque<bool> answers_;
};

} // namespace ruz::test
