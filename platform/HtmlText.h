#pragma once

#include <string>
#include <string_view>

namespace ruz {

// The text with &, <, >, " and ' written as character references, so that it shows as itself in
// HTML (a page, or a label's rich text) and cannot end an attribute.
std::string HtmlEscaped(std::string_view text);

} // namespace ruz
