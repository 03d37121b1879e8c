#pragma once

#include "platform/Result.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pugi {
struct xml_node_struct;
class xml_document;
} // namespace pugi

namespace ruz {

class FileSystem;

enum class XmlLayout {
    Indented, // one element a line, indented by depth
    Compact,  // no whitespace between elements
};

// A node of an XmlDocument; a null node stands for "not found" and answers every query emptily.
class XmlNode {
public:
    XmlNode() = default;

    bool isNull() const { return node_ == nullptr; }
    bool isElement() const;
    std::string name() const;
    // The first child element with exactly this name, or a null node.
    XmlNode child(std::string_view name) const;
    // The element's text as stored (its first text or CDATA child); empty when it has none.
    std::string text() const;
    // The element's content when it is a single piece of text: empty for an empty element, nothing
    // for child elements or text mixed with other nodes (and for a node that is not an element).
    std::optional<std::string> soleText() const;

    XmlNode appendElement(std::string_view name);
    void setText(std::string_view text);

private:
    explicit XmlNode(pugi::xml_node_struct* node) : node_(node) {}
    pugi::xml_node_struct* node_ = nullptr;
    friend class XmlDocument;
};

// An XML document tree. Comments and processing instructions are kept as nodes, so the first
// top-level node may be one of them; an XML declaration is not a node.
class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;

    // Removes every node.
    void clear();
    // Replaces the content with the parsed text. On failure the document is empty and the error
    // reads "<sourceName>: line L, column C: <parser message>".
    Result<void> parse(std::string_view text, std::string_view sourceName);
    // Serialises without a declaration, in UTF-8; a carriage return in a text is written as "&#13;"
    // so that it reads back as itself.
    std::string serialize(XmlLayout layout = XmlLayout::Indented) const;

    XmlNode firstTopLevelNode() const;
    XmlNode appendElement(std::string_view name);
    void appendComment(std::string_view text);

private:
    std::unique_ptr<pugi::xml_document> doc_;
};

// Reads and parses a file through the file layer; errors name the file.
Result<void> LoadXmlFile(const FileSystem& fs, const std::string& path, XmlDocument& doc);
// Serialises and replaces the file atomically through the file layer.
Result<void> SaveXmlFile(FileSystem& fs, const std::string& path, const XmlDocument& doc,
                         XmlLayout layout = XmlLayout::Indented);

} // namespace ruz
