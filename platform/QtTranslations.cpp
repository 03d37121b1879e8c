#include "platform/QtTranslations.h"

#include "platform/FileSystem.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <algorithm>
#include <climits>

namespace ruz {
namespace {

// The code comes from a language file: it must name a catalogue, never a path.
bool IsLanguageCode(const std::string& code) {
    return !code.empty() && code.size() <= 16 && std::ranges::all_of(code, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

} // namespace

QtTranslations::QtTranslations(const FileSystem& fs, std::string folder)
    : fs_(fs), folder_(std::move(folder)), translator_(std::make_unique<QTranslator>()) {}

QtTranslations::~QtTranslations() = default; // ~QTranslator takes itself out of the application

std::string QtTranslations::InstalledFolder() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath).toStdString();
}

void QtTranslations::useEnglish() {
    QCoreApplication::removeTranslator(translator_.get());
    code_.clear();
}

Result<void> QtTranslations::use(const std::string& languageCode) {
    if (languageCode == code_ && !code_.empty())
        return {};
    if (languageCode == "en") { // Qt's own texts are English
        useEnglish();
        return {};
    }
    if (!IsLanguageCode(languageCode)) {
        useEnglish();
        return Error{"\"" + languageCode + "\" is not a language code"};
    }
    const std::string path = JoinPath(folder_, "qtbase_" + languageCode + ".qm");
    const Result<std::string> bytes = fs_.readFile(path);
    if (!bytes) {
        useEnglish();
        return Error{bytes.error()};
    }
    std::vector<char> catalogue(bytes.value().begin(), bytes.value().end());
    useEnglish();
    if (catalogue.size() > INT_MAX || !translator_->load(reinterpret_cast<const uchar*>(catalogue.data()),
                                                         static_cast<int>(catalogue.size())))
        return Error{"\"" + path + "\" is not a Qt translation file"};
    catalogue_.swap(catalogue); // the buffer moves as it is, so the translator's view stays valid
    QCoreApplication::installTranslator(translator_.get());
    code_ = languageCode;
    return {};
}

} // namespace ruz
