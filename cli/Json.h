#pragma once

#include <nlohmann/json.hpp>

#include <ostream>
#include <string>
#include <string_view>

namespace ruz::cli {

// A JSON document whose objects keep their keys in the order they were added.
using Json = nlohmann::ordered_json;

// The document and a newline, laid out as these commands have always printed it, which scripts may
// compare byte for byte: ", " between members and ": " after keys, arrays of numbers packed
// ("[192,168,2,205]"), other arrays with ", ", and strings as JsonString quotes them. (nlohmann's
// own dump lays out and escapes differently and rejects texts that are not UTF-8.)
void WriteJson(const Json& document, std::ostream& out);

// A JSON string literal, quotes included: '"' and '\' escaped, control characters as \uXXXX,
// everything else (UTF-8 included) passed through.
std::string JsonString(std::string_view text);

} // namespace ruz::cli
