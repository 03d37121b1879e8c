#include "platform/Xml.h"

#include "platform/FileSystem.h"
#include "platform/XmlPosition.h"

#include <pugixml.hpp>

namespace ruz {
namespace {

// Comments and processing instructions stay nodes, so "the first top-level node" is what the file
// holds first; a whitespace-only text is kept when it is an element's only content.
constexpr unsigned ParseOptions =
    pugi::parse_default | pugi::parse_comments | pugi::parse_pi | pugi::parse_ws_pcdata_single;

std::string Owned(std::string_view text) {
    return std::string(text);
}

// pugixml writes a carriage return inside a text as it is, and every parser reads that back as a
// line feed; a character reference keeps it. Our documents hold no other raw carriage return.
class StringWriter final : public pugi::xml_writer {
public:
    void write(const void* data, std::size_t size) override {
        std::string_view chunk(static_cast<const char*>(data), size);
        for (std::size_t cr; (cr = chunk.find('\r')) != std::string_view::npos; chunk.remove_prefix(cr + 1))
            out.append(chunk.substr(0, cr)).append("&#13;");
        out.append(chunk);
    }
    std::string out;
};

} // namespace

bool XmlNode::isElement() const {
    return pugi::xml_node(node_).type() == pugi::node_element;
}

std::string XmlNode::name() const {
    return pugi::xml_node(node_).name();
}

XmlNode XmlNode::child(std::string_view name) const {
    // pugixml's own child(name) also matches processing instructions by target; only elements count.
    for (pugi::xml_node node : pugi::xml_node(node_).children())
        if (node.type() == pugi::node_element && name == node.name())
            return XmlNode(node.internal_object());
    return {};
}

std::string XmlNode::text() const {
    if (!isElement())
        return {};
    return pugi::xml_node(node_).text().get();
}

std::optional<std::string> XmlNode::soleText() const {
    if (!isElement())
        return std::nullopt;
    const pugi::xml_node element(node_);
    const pugi::xml_node first = element.first_child();
    if (!first)
        return std::string();
    const bool isText = first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata;
    if (!isText || first.next_sibling())
        return std::nullopt;
    return std::string(first.value());
}

XmlNode XmlNode::appendElement(std::string_view name) {
    pugi::xml_node added = pugi::xml_node(node_).append_child(pugi::node_element);
    added.set_name(Owned(name).c_str());
    return XmlNode(added.internal_object());
}

void XmlNode::setText(std::string_view text) {
    if (isElement())
        pugi::xml_node(node_).text().set(text.data(), text.size());
}

XmlDocument::XmlDocument() : doc_(std::make_unique<pugi::xml_document>()) {}
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

void XmlDocument::clear() {
    doc_->reset();
}

Result<void> XmlDocument::parse(std::string_view text, std::string_view sourceName) {
    const pugi::xml_parse_result parsed =
        doc_->load_buffer(text.data(), text.size(), ParseOptions, pugi::encoding_auto);
    if (parsed)
        return {};
    // pugixml keeps whatever it read before the error; a failed load leaves nothing behind.
    doc_->reset();
    const TextPosition at = LocateParseError(text, parsed.offset, parsed.encoding);
    return Error{Owned(sourceName) + ": line " + std::to_string(at.line) + ", column " +
                 std::to_string(at.column) + ": " + parsed.description()};
}

std::string XmlDocument::serialize(XmlLayout layout) const {
    StringWriter writer;
    const unsigned format = layout == XmlLayout::Indented ? pugi::format_indent : pugi::format_raw;
    doc_->save(writer, "  ", format | pugi::format_no_declaration, pugi::encoding_utf8);
    return std::move(writer.out);
}

XmlNode XmlDocument::firstTopLevelNode() const {
    return XmlNode(doc_->first_child().internal_object());
}

XmlNode XmlDocument::appendElement(std::string_view name) {
    pugi::xml_node added = doc_->append_child(pugi::node_element);
    added.set_name(Owned(name).c_str());
    return XmlNode(added.internal_object());
}

void XmlDocument::appendComment(std::string_view text) {
    doc_->append_child(pugi::node_comment).set_value(text.data(), text.size());
}

Result<void> LoadXmlFile(const FileSystem& fs, const std::string& path, XmlDocument& doc) {
    Result<std::string> contents = fs.readFile(path);
    if (!contents) {
        doc.clear();
        return Error{contents.error()};
    }
    return doc.parse(contents.value(), path);
}

Result<void> SaveXmlFile(FileSystem& fs, const std::string& path, const XmlDocument& doc, XmlLayout layout) {
    return fs.replaceFile(path, doc.serialize(layout));
}

} // namespace ruz
