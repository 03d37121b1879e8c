#pragma once

#include "platform/Result.h"

#include <memory>
#include <string>
#include <vector>

class QTranslator;

namespace ruz {

class FileSystem;

// The toolkit's own translations of its standard texts, such as the buttons of message boxes.
class ToolkitTranslations {
public:
    virtual ~ToolkitTranslations() = default;
    // Switches to the translations for a language code such as "it". On failure the toolkit
    // speaks its built-in English.
    virtual Result<void> use(const std::string& languageCode) = 0;
};

// Qt's qtbase_<code>.qm from Qt's translations folder, installed into the running application.
class QtTranslations final : public ToolkitTranslations {
public:
    explicit QtTranslations(const FileSystem& fs, std::string folder = InstalledFolder());
    ~QtTranslations() override;
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

    Result<void> use(const std::string& languageCode) override;

    // Where this Qt installation keeps its translations.
    static std::string InstalledFolder();

private:
    void useEnglish();

    const FileSystem& fs_;
    std::string folder_;
    std::vector<char> catalogue_; // the translator reads from these bytes: they outlive it
    std::unique_ptr<QTranslator> translator_;
    std::string code_; // the code in use; empty for Qt's own English
};

} // namespace ruz
