/*
 * Converts pugixml's parse-error offset, counted in bytes of its UTF-8 copy, into a line and
 * column of the original text. LocateParseError walks the input one character at a time through
 * Decode, adding each character's UTF-8 length to a running count until it reaches the offset, and
 * moves the line or column as it goes.
 */
#include "platform/XmlPosition.h"

namespace ruz {
namespace {

struct Decoded {
    char32_t codePoint;
    std::size_t bytes; // taken from the input
};

// Bytes the character takes in UTF-8: U+00E9 gives 2, U+20AC gives 3, U+1F600 gives 4.
std::size_t Utf8Length(char32_t c) {
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

// Builds a value most significant byte first; for little-endian the bytes are read from the end,
// so bytes 0x3C 0x00 give 0x003C.
char32_t Unit(std::string_view text, std::size_t at, std::size_t size, bool bigEndian) {
    char32_t value = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + (bigEndian ? i : size - 1 - i)]);
        value = (value << 8) | byte;
    }
    return value;
}

// One character of the input; zero bytes when the input ends inside it.
Decoded Decode(std::string_view text, std::size_t at, pugi::xml_encoding encoding) {
    const std::size_t left = text.size() - at;
    switch (encoding) {
    case pugi::encoding_utf16_le:
    case pugi::encoding_utf16_be: {
        const bool big = encoding == pugi::encoding_utf16_be;
        if (left < 2)
            return {0, 0};
        const char32_t first = Unit(text, at, 2, big);
        // A high surrogate joins the next unit: 0xD83D and 0xDE00 give 0x10000 + (0x3D << 10) +
        // 0x200 = 0x1F600. Otherwise the unit stands alone.
        if (first >= 0xD800 && first < 0xDC00 && left >= 4) {
            const char32_t second = Unit(text, at + 2, 2, big);
            return {0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00), 4};
        }
        return {first, 2};
    }
    case pugi::encoding_utf32_le:
    case pugi::encoding_utf32_be:
        if (left < 4)
            return {0, 0};
        return {Unit(text, at, 4, encoding == pugi::encoding_utf32_be), 4};
    case pugi::encoding_latin1:
        // In Latin-1 each byte is its own code point.
        return {static_cast<unsigned char>(text[at]), 1};
    default: {
        // UTF-8 passes through unchanged: a lead byte and its continuation bytes are one character.
        std::size_t bytes = 1;
        // Continuation bytes have the form 10xxxxxx; they are counted as part of the lead byte's
        // character.
        while (bytes < left && (static_cast<unsigned char>(text[at + bytes]) & 0xC0) == 0x80)
            ++bytes;
        if (text.substr(at, bytes) == "\xEF\xBB\xBF")
            return {0xFEFF, bytes};
        // Only line breaks matter among the code points, so other non-ASCII characters need no decoding.
        return {static_cast<unsigned char>(text[at]) < 0x80 ? static_cast<char32_t>(text[at]) : U'\uFFFD',
                bytes};
    }
    }
}

} // namespace

TextPosition LocateParseError(std::string_view text, std::ptrdiff_t offset, pugi::xml_encoding encoding) {
    const bool utf8 = encoding != pugi::encoding_utf16_le && encoding != pugi::encoding_utf16_be &&
                      encoding != pugi::encoding_utf32_le && encoding != pugi::encoding_utf32_be &&
                      encoding != pugi::encoding_latin1;
    TextPosition position;
    std::size_t converted = 0;
    std::size_t at = 0;
    char32_t previous = 0;
    // Stops at the offset or the end of the text; a character cut off by the end also stops the
    // walk.
    while (converted < static_cast<std::size_t>(offset) && at < text.size()) {
        const Decoded next = Decode(text, at, encoding);
        if (next.bytes == 0)
            break;
        // A byte order mark at the start takes up bytes but no column.
        const bool byteOrderMark = at == 0 && next.codePoint == 0xFEFF;
        // CR LF counts as one line break, while a lone CR or LF each starts a new line at column
        // 1.
        if (next.codePoint == U'\n' && previous == U'\r') {
            // second half of a CR LF line break
        } else if (next.codePoint == U'\n' || next.codePoint == U'\r') {
            ++position.line;
            position.column = 1;
        } else if (!byteOrderMark) {
            ++position.column;
        }
        previous = next.codePoint;
        at += next.bytes;
        // For UTF-8 the offset is already in bytes of this text; otherwise a character adds its
        // UTF-8 length, so a UTF-16 U+20AC takes 2 input bytes but adds 3.
        converted += utf8 ? next.bytes : Utf8Length(next.codePoint);
    }
    return position;
}

} // namespace ruz
