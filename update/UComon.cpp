#include "update/UComon.h"

#include "platform/IntegerText.h"
#include "platform/TrimText.h"

#include <string_view>

namespace ruz {
namespace {

std::string Trimmed(std::string_view text) {
    return std::string(TrimControls(text));
}

// The part before the first dot into `part`, the trimmed rest into `rest`; false without a dot.
bool TakePart(std::string& rest, std::string& part) {
    // Only the first dot splits. For "1.2.3.4.5" the third call leaves "4.5" as the rest, which
    // then fails IsByte.
    const std::size_t dot = rest.find('.');
    if (dot == std::string::npos)
        return false;
    part = Trimmed(std::string_view(rest).substr(0, dot));
    rest = Trimmed(std::string_view(rest).substr(dot + 1));
    return true;
}

// A decimal number from 0 to 255, leading zeros allowed, no sign.
bool IsByte(const std::string& part) {
    return ParseByteText(part).has_value();
}

} // namespace

bool SplitIpAddress(const std::string& text, std::string& part1, std::string& part2, std::string& part3,
                    std::string& part4) {
    // The whole text is trimmed first, and each rest is trimmed again after every split, so spaces
    // around dots are dropped.
    std::string rest = Trimmed(text);
    if (!TakePart(rest, part1) || !TakePart(rest, part2) || !TakePart(rest, part3))
        return false;
    part4 = rest;
    return IsByte(part1) && IsByte(part2) && IsByte(part3) && IsByte(part4);
}

Result<std::array<std::uint8_t, 4>> ReadIpAddress(const std::string& text, const SlotTexts& texts) {
    std::array<std::string, 4> parts;
    if (!SplitIpAddress(text, parts[0], parts[1], parts[2], parts[3]))
        return Error{FillSlot(texts, SlotAddressInvalid, {text})};
    std::array<std::uint8_t, 4> bytes{};
    for (std::size_t i = 0; i < parts.size(); ++i)
        bytes[i] = *ParseByteText(parts[i]);
    return bytes;
}

Result<std::string> CanonicalIpAddress(const std::string& text, const SlotTexts& texts) {
    const Result<std::array<std::uint8_t, 4>> bytes = ReadIpAddress(text, texts);
    if (!bytes)
        return Error{bytes.error()};
    return DottedAddress(bytes.value());
}

Result<std::string> CanonicalIpAddress(const std::array<std::string, 4>& fields, const SlotTexts& texts) {
    // A field that itself holds a dot adds a part; the extra dot ends up in the fourth part and
    // the address is rejected.
    return CanonicalIpAddress(fields[0] + "." + fields[1] + "." + fields[2] + "." + fields[3], texts);
}

std::string DottedAddress(const std::array<std::uint8_t, 4>& bytes) {
    return std::to_string(bytes[0]) + "." + std::to_string(bytes[1]) + "." + std::to_string(bytes[2]) + "." +
           std::to_string(bytes[3]);
}

} // namespace ruz
