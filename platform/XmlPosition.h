#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <string_view>

namespace ruz {

struct TextPosition {
    std::size_t line = 1;
    std::size_t column = 1; // in characters
};

// Turns the parser's error offset into a 1-based line and column of `text`. pugixml counts the
// offset in its UTF-8 copy of the input, so other encodings are walked character by character.
TextPosition LocateParseError(std::string_view text, std::ptrdiff_t offset, pugi::xml_encoding encoding);

} // namespace ruz
