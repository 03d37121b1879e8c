/*
 * Fuzzes SplitIpAddress. Any input it accepts must give four decimal parts, each worth 0 to 255.
 * Joining those parts with dots and splitting them again must give back the same four parts. Input
 * it rejects is not checked further.
 */
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzEntries.h"
#include "update/UComon.h"

#include <algorithm>
#include <array>
#include <string>

namespace ruz::fuzz {
namespace {

// Decimal digits only, worth 0 to 255 whatever the leading zeros.
bool IsByteText(const std::string& part) {
    if (part.empty() || !std::ranges::all_of(part, [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    // For an all-zero part find_first_not_of gives npos, and min turns that into the size, so
    // "000" leaves an empty significant part worth 0.
    const std::size_t first = std::min(part.find_first_not_of('0'), part.size());
    const std::string significant = part.substr(first);
    // Three significant digits are compared as text with "255". Both have the same length, so text
    // order is numeric order, and for example "256" > "255".
    return significant.size() < 3 || (significant.size() == 3 && significant <= "255");
}

} // namespace

void IpAddress(std::string_view bytes) {
    std::array<std::string, 4> parts;
    if (!SplitIpAddress(std::string(bytes), parts[0], parts[1], parts[2], parts[3]))
        return;
    RUZ_FUZZ_CHECK(std::ranges::all_of(parts, IsByteText));
    // The four parts joined again are the same address.
    std::array<std::string, 4> again;
    RUZ_FUZZ_CHECK(SplitIpAddress(parts[0] + "." + parts[1] + "." + parts[2] + "." + parts[3], again[0],
                                  again[1], again[2], again[3]));
    RUZ_FUZZ_CHECK(again == parts);
}

} // namespace ruz::fuzz
