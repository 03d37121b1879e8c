#include "comm/CommSettings.h"

#include "platform/FileSystem.h"
#include "platform/IntegerText.h"
#include "platform/Xml.h"

#include <optional>

namespace ruz {
namespace {

// The text of the first child element with that exact name, or nothing when there is none.
// Nothing when the element is missing or holds anything but a single piece of text.
std::optional<std::string> ValueText(const XmlNode& root, std::string_view name) {
    return root.child(name).soleText();
}

void AppendValue(XmlNode& root, std::string_view name, std::string_view text) {
    root.appendElement(name).setText(text);
}

} // namespace

CommSettings ReadCommSettings(const XmlDocument& doc) {
    const XmlNode root = doc.firstTopLevelNode();
    CommSettings settings;
    for (const CodeElement& element : CodeElements) {
        // Codes outside the lists are kept: the dialog shows them as "nothing selected".
        if (const auto text = ValueText(root, element.name))
            if (const auto code = ParseIntegerText(*text))
                settings.*element.member = *code;
    }
    for (const ByteTextElement& element : ByteTextElements) {
        if (auto text = ValueText(root, element.name))
            settings.*element.member = std::move(*text);
    }
    settings.Ethernet_En_GAT = ValueText(root, GatewayFlagElement) == "1";
    return settings;
}

void BuildCommSettings(const CommSettings& settings, XmlDocument& doc) {
    doc.clear();
    XmlNode root = doc.appendElement(SettingsRootElement);
    doc.appendComment(SettingsVersionComment);
    for (const CodeElement& element : CodeElements)
        AppendValue(root, element.name, std::to_string(settings.*element.member));
    for (const ByteTextElement& element : ByteTextElements)
        AppendValue(root, element.name, settings.*element.member);
    AppendValue(root, GatewayFlagElement, settings.Ethernet_En_GAT ? "1" : "0");
}

Result<CommSettings> LoadCommSettings(const FileSystem& fs, const std::string& path) {
    if (!fs.exists(path))
        return CommSettings{};
    XmlDocument doc;
    if (Result<void> loaded = LoadXmlFile(fs, path, doc); !loaded)
        return Error{loaded.error()};
    return ReadCommSettings(doc);
}

Result<void> SaveCommSettings(FileSystem& fs, const std::string& path, const CommSettings& settings) {
    XmlDocument doc;
    BuildCommSettings(settings, doc);
    return SaveXmlFile(fs, path, doc, XmlLayout::Compact);
}

} // namespace ruz
