/*
 * Trims bytes at or below 0x20 from both ends of a view without copying.
 */
#include "platform/TrimText.h"

namespace ruz {
namespace {

bool IsControlOrBlank(char c) {
    // The unsigned cast keeps bytes from 0x80 up from counting as controls.
    return static_cast<unsigned char>(c) <= 0x20;
}

} // namespace

std::string_view TrimControls(std::string_view text) {
    while (!text.empty() && IsControlOrBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsControlOrBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace ruz
