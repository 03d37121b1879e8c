#pragma once

#include <string_view>

namespace ruz {
class XmlDocument;
}

namespace ruz::fuzz {

// Parses the bytes as the named file's content. When they are not well-formed, checks the error a
// user reads: it names the file and a line and column that lie inside the text.
bool ParseChecked(XmlDocument& doc, std::string_view bytes, std::string_view fileName);

// Serialises the document as the program saves it and parses the result again.
XmlDocument Reparsed(const XmlDocument& doc, bool compact);

} // namespace ruz::fuzz
