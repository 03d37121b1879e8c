#include "lang/TextDecoding.h"

#include "lang/Utf8.h"

#include <array>

namespace ruz {

namespace {

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LeMark = "\xFF\xFE";
constexpr std::string_view Utf16BeMark = "\xFE\xFF";

// 0x80-0x9F; the five bytes the code page leaves undefined map to the C1 controls of the same
// value, as the system's own conversion does.
constexpr std::array<char16_t, 32> Windows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::string DecodeWindows1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        AppendUtf8(out, byte >= 0x80 && byte <= 0x9F ? Windows1252High[byte - 0x80] : char32_t{byte});
    }
    return out;
}

Result<std::string> DecodeUtf16(std::string_view bytes, bool bigEndian, std::size_t offset) {
    if (bytes.size() % 2 != 0)
        return Error{"UTF-16 text with an odd number of bytes"};
    const auto unit = [&](std::size_t i) -> char32_t {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (first << 8) | second : (second << 8) | first;
    };
    const auto unpaired = [&](std::size_t i) {
        return Error{"unpaired UTF-16 surrogate at byte " + std::to_string(offset + i)};
    };
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        char32_t cp = unit(i);
        if (cp >= 0xDC00 && cp <= 0xDFFF)
            return unpaired(i);
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            const char32_t low = i + 2 < bytes.size() ? unit(i + 2) : 0;
            if (low < 0xDC00 || low > 0xDFFF)
                return unpaired(i);
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        }
        AppendUtf8(out, cp);
    }
    return out;
}

} // namespace

Result<std::string> DecodeText(std::string_view bytes) {
    if (bytes.starts_with(Utf8Mark)) {
        bytes.remove_prefix(Utf8Mark.size());
        const std::size_t bad = FindInvalidUtf8(bytes);
        if (bad != std::string_view::npos)
            return Error{"invalid UTF-8 at byte " + std::to_string(Utf8Mark.size() + bad)};
        return std::string(bytes);
    }
    if (bytes.starts_with(Utf16LeMark))
        return DecodeUtf16(bytes.substr(Utf16LeMark.size()), false, Utf16LeMark.size());
    if (bytes.starts_with(Utf16BeMark))
        return DecodeUtf16(bytes.substr(Utf16BeMark.size()), true, Utf16BeMark.size());
    return DecodeWindows1252(bytes);
}

} // namespace ruz
