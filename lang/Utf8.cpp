/*
 * Encodes code points as UTF-8 and finds the first byte that breaks well-formed UTF-8.
 */
#include "lang/Utf8.h"

namespace ruz {

void AppendUtf8(std::string& out, char32_t cp) {
    const auto put = [&out](char32_t bits) { out.push_back(static_cast<char>(bits)); };
    // The branch is chosen by how many bits the value needs: U+00E9 takes two bytes, C3 then A9.
    if (cp < 0x80) {
        put(cp);
    } else if (cp < 0x800) {
        put(0xC0 | (cp >> 6));
        put(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        put(0xE0 | (cp >> 12));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    } else {
        put(0xF0 | (cp >> 18));
        put(0x80 | ((cp >> 12) & 0x3F));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    }
}

namespace {

// How a lead byte goes on. The second byte's narrower range rules out overlong forms, surrogates
// and values above U+10FFFF.
struct Sequence {
    std::size_t length = 0; // 0: the byte cannot start a character
    unsigned char secondLow = 0x80, secondHigh = 0xBF;
};

Sequence SequenceFor(unsigned char lead) {
    if (lead < 0x80)
        return {1};
    if (lead >= 0xC2 && lead <= 0xDF)
        return {2};
    if (lead == 0xE0)
        return {3, 0xA0, 0xBF};
    if (lead == 0xED)
        return {3, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF)
        return {3};
    if (lead == 0xF0)
        return {4, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3)
        return {4};
    if (lead == 0xF4)
        return {4, 0x80, 0x8F};
    // Continuation bytes 80 to BF, C0, C1, and F5 and above start no character.
    return {};
}

} // namespace

std::size_t FindInvalidUtf8(std::string_view bytes) {
    const auto at = [bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    std::size_t i = 0;
    while (i < bytes.size()) {
        const Sequence seq = SequenceFor(at(i));
        // The offset returned is the lead byte of the bad sequence, not the byte that broke it.
        // "A\xC3" gives 1 because its two-byte sequence runs past the end.
        if (seq.length == 0 || i + seq.length > bytes.size())
            return i;
        if (seq.length > 1 && (at(i + 1) < seq.secondLow || at(i + 1) > seq.secondHigh))
            return i;
        // Every byte after the second must be a plain continuation byte, 80 to BF.
        for (std::size_t k = 2; k < seq.length; ++k) {
            if (at(i + k) < 0x80 || at(i + k) > 0xBF)
                return i;
        }
        i += seq.length;
    }
    return std::string_view::npos;
}

} // namespace ruz
