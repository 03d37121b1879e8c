/*
 * Parses a signed decimal text into a 32-bit integer and rejects anything else.
 */
#include "lang/IntegerText.h"

#include <limits>

namespace ruz {

std::optional<std::int32_t> ParseIntegerText(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // A lone sign or an empty text is not a number.
    if (text.empty())
        return std::nullopt;
    // The magnitude of INT32_MIN is one more than INT32_MAX.
    const std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + (negative ? 1 : 0);
    std::int64_t magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        // Checking after each digit keeps the 64-bit magnitude small. "2147483648" fails here,
        // while "-2147483648" passes because its limit is one higher.
        if (magnitude > limit)
            return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

} // namespace ruz
