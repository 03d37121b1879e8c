#include "update/UComon.h"

#include <charconv>
#include <string_view>

namespace ruz {
namespace {

std::string Trimmed(std::string_view text) {
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

// The part before the first dot into `part`, the trimmed rest into `rest`; false without a dot.
bool TakePart(std::string& rest, std::string& part) {
    const std::size_t dot = rest.find('.');
    if (dot == std::string::npos)
        return false;
    part = Trimmed(std::string_view(rest).substr(0, dot));
    rest = Trimmed(std::string_view(rest).substr(dot + 1));
    return true;
}

bool IsByte(const std::string& part) {
    int value = 0;
    const char* end = part.data() + part.size();
    const auto [stop, error] = std::from_chars(part.data(), end, value);
    return !part.empty() && part.front() != '-' && error == std::errc() && stop == end && value <= 255;
}

} // namespace

bool SplitIpAddress(const std::string& text, std::string& part1, std::string& part2, std::string& part3,
                    std::string& part4) {
    std::string rest = Trimmed(text);
    if (!TakePart(rest, part1) || !TakePart(rest, part2) || !TakePart(rest, part3))
        return false;
    part4 = rest;
    return IsByte(part1) && IsByte(part2) && IsByte(part3) && IsByte(part4);
}

} // namespace ruz
