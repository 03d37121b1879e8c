/*
 * Prints an ordered JSON document in a fixed layout. WriteJson hands the whole document to the
 * recursive Write, which walks objects and arrays itself and quotes every key and string value
 * through JsonString. Only numbers, booleans and null go to the library's dump.
 */
#include "cli/Json.h"

#include <algorithm>
#include <array>

namespace ruz::cli {

namespace {

void Write(const Json& value, std::ostream& out) {
    if (value.is_object()) {
        out << '{';
        const char* separator = "";
        for (const auto& member : value.items()) {
            out << separator << JsonString(member.key()) << ": ";
            Write(member.value(), out);
            separator = ", ";
        }
        out << '}';
    } else if (value.is_array()) {
        // An array counts as packed only when every element is a number, so [1,2] prints without
        // blanks while [1,"a"] gets ", " between elements. An empty array also counts as packed
        // and prints as [] either way.
        const bool packed =
            std::ranges::all_of(value, [](const Json& element) { return element.is_number(); });
        out << '[';
        const char* separator = "";
        for (const Json& element : value) {
            out << separator;
            Write(element, out);
            separator = packed ? "," : ", ";
        }
        out << ']';
    } else if (value.is_string()) {
        out << JsonString(value.get_ref<const std::string&>());
    } else {
        out << value.dump(); // numbers, true, false and null
    }
}

} // namespace

void WriteJson(const Json& document, std::ostream& out) {
    Write(document, out);
    out << '\n';
}

std::string JsonString(std::string_view text) {
    static constexpr std::array<char, 16> Hex = {'0', '1', '2', '3', '4', '5', '6', '7',
                                                 '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            out += "\\u00";
            out += Hex[byte >> 4];
            out += Hex[byte & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

} // namespace ruz::cli
