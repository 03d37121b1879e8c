#include "lang/TextDecoding.h"

#include "lang/Utf8.h"

#include <algorithm>
#include <array>
#include <string>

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

// Splits text whose line ends are single bytes (UTF-8, Windows-1252) and calls onLine(line, number).
template <class OnLine> void ForEachByteLine(std::string_view text, OnLine onLine) {
    int number = 1;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        onLine(text.substr(start, end - start), number++);
        if (end == text.size())
            return;
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
}

void ForEachWindows1252Line(std::string_view bytes, const TextLineHandler& onLine) {
    std::string decoded; // one line at a time, reusing its room
    ForEachByteLine(bytes, [&](std::string_view line, int number) {
        decoded.clear();
        for (const char c : line) {
            const auto byte = static_cast<unsigned char>(c);
            AppendUtf8(decoded, byte >= 0x80 && byte <= 0x9F ? Windows1252High[byte - 0x80] : char32_t{byte});
        }
        onLine(decoded, number);
    });
}

// `offset`: where `bytes` starts in the file, for the error text.
Result<void> ForEachUtf16Line(std::string_view bytes, bool bigEndian, std::size_t offset,
                              const TextLineHandler& onLine) {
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
    std::string line; // one line at a time, reusing its room
    int number = 1;
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        char32_t cp = unit(i);
        if (cp == U'\r' || cp == U'\n') {
            onLine(line, number++);
            line.clear();
            if (cp == U'\r' && i + 2 < bytes.size() && unit(i + 2) == U'\n')
                i += 2;
            continue;
        }
        if (cp >= 0xDC00 && cp <= 0xDFFF)
            return unpaired(i);
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            const char32_t low = i + 2 < bytes.size() ? unit(i + 2) : 0;
            if (low < 0xDC00 || low > 0xDFFF)
                return unpaired(i);
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        }
        AppendUtf8(line, cp);
    }
    onLine(line, number);
    return {};
}

} // namespace

Result<void> ForEachTextLine(std::string_view bytes, const TextLineHandler& onLine) {
    if (bytes.starts_with(Utf8Mark)) {
        bytes.remove_prefix(Utf8Mark.size());
        const std::size_t bad = FindInvalidUtf8(bytes);
        if (bad != std::string_view::npos)
            return Error{"invalid UTF-8 at byte " + std::to_string(Utf8Mark.size() + bad)};
        ForEachByteLine(bytes, onLine); // already UTF-8: the lines are passed on as they stand
        return {};
    }
    if (bytes.starts_with(Utf16LeMark))
        return ForEachUtf16Line(bytes.substr(Utf16LeMark.size()), false, Utf16LeMark.size(), onLine);
    if (bytes.starts_with(Utf16BeMark))
        return ForEachUtf16Line(bytes.substr(Utf16BeMark.size()), true, Utf16BeMark.size(), onLine);
    ForEachWindows1252Line(bytes, onLine);
    return {};
}

} // namespace ruz
