#pragma once

#include "platform/MessageBoxes.h"

namespace ruz {

// Modal Qt message boxes over the active window. Their buttons speak the language of the
// translations installed in the application (platform/QtTranslations.h).
class QtMessageBoxes final : public MessageBoxes {
public:
    void error(const std::string& text) override;
    void warning(const std::string& text) override;
    bool question(const std::string& text) override;
    bool warningQuestion(const std::string& text) override;
    void setTitles(const MessageTitles& titles) override { titles_ = titles; }

private:
    MessageTitles titles_;
};

} // namespace ruz
