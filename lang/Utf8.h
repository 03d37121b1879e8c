#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ruz {

// Appends the UTF-8 form of a Unicode scalar value (below U+110000, not a surrogate).
void AppendUtf8(std::string& out, char32_t codePoint);

// The offset of the first byte that is not part of well-formed UTF-8 (overlong forms, surrogates
// and values above U+10FFFF included), or npos when all of it is well-formed.
std::size_t FindInvalidUtf8(std::string_view bytes);

} // namespace ruz
