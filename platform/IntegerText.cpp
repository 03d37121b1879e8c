/*
 * Reads integers, bytes and IPv4 addresses from text. ParseDottedQuad splits the text at dots and
 * passes each part to ParseByteText, which checks the sign and leading zeros under its rule and
 * leaves the digits and range to ParseIntegerText.
 */
#include "platform/IntegerText.h"

#include <limits>

namespace ruz {

std::optional<std::int32_t> ParseIntegerText(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    // The magnitude of INT32_MIN is one more than INT32_MAX.
    const std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + (negative ? 1 : 0);
    std::int64_t magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        // Checked after each digit, so the magnitude never overflows int64. "2147483648" passes
        // only with a minus sign.
        if (magnitude > limit)
            return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::optional<std::uint8_t> ParseByteText(std::string_view text, ByteTextRule rule) {
    const bool hasSign = !text.empty() && (text.front() == '+' || text.front() == '-');
    if (hasSign && !rule.sign)
        return std::nullopt;
    const std::string_view digits = hasSign ? text.substr(1) : text;
    if (!rule.leadingZeros && digits.size() > 1 && digits.front() == '0')
        return std::nullopt;
    // The whole text is parsed again, sign included, so "-0" gives 0 and "-1" fails the range
    // check.
    const std::optional<std::int32_t> value = ParseIntegerText(text);
    if (!value || *value < 0 || *value > 255)
        return std::nullopt;
    return static_cast<std::uint8_t>(*value);
}

std::optional<std::array<std::uint8_t, 4>> ParseDottedQuad(std::string_view text) {
    constexpr ByteTextRule Strict{.sign = false, .leadingZeros = false};
    std::array<std::uint8_t, 4> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const bool last = i + 1 == bytes.size();
        // A byte before the last ends at the next dot, and that dot is dropped. The last byte
        // takes the rest, so "1.2.3.4.5" fails on "4.5", and an empty part such as in "1..2.3"
        // fails.
        const std::size_t end = last ? text.size() : text.find('.');
        if (end == std::string_view::npos)
            return std::nullopt;
        const std::optional<std::uint8_t> byte = ParseByteText(text.substr(0, end), Strict);
        if (!byte)
            return std::nullopt;
        bytes[i] = *byte;
        text.remove_prefix(last ? end : end + 1);
    }
    return bytes;
}

} // namespace ruz
