#pragma once

#include <string>

namespace ruz {

// Splits a dotted IPv4 text into its four parts, each trimmed of blanks and control characters.
// True when there are four parts and each is a decimal number from 0 to 255. Further dots stay in
// part4 (and make it fail); on false the parts may be partly set.
bool SplitIpAddress(const std::string& text, std::string& part1, std::string& part2, std::string& part3,
                    std::string& part4);

} // namespace ruz
