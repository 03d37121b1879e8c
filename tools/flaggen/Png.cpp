/*
 * Builds a PNG file by hand. EncodePng lays out each row as a filter byte of 0 followed by RGBA
 * bytes and wraps these raw bytes in a zlib stream of stored deflate blocks. It then writes the
 * signature and the IHDR, IDAT and IEND chunks, each framed by putChunk with its length and CRC.
 */
#include "Png.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace ruz::pictures {
namespace {

// The CRC-32 that PNG chunks carry, computed from a 256-entry table that is built once, on the
// first call.
std::uint32_t crc32(std::string_view bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char byte : bytes)
        c = table[(c ^ static_cast<std::uint8_t>(byte)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Adler-32 of the uncompressed bytes, which the zlib trailer needs. Both sums are kept below
// 65521.
std::uint32_t adler32(std::string_view bytes) {
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const char byte : bytes) {
        a = (a + static_cast<std::uint8_t>(byte)) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void putBig32(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// The length counts only the data, while the CRC covers type and data together, so IEND has length
// 0.
void putChunk(std::string& out, std::string_view type, std::string_view data) {
    putBig32(out, static_cast<std::uint32_t>(data.size()));
    std::string typed(type);
    typed += data;
    out += typed;
    putBig32(out, crc32(typed));
}

// A zlib stream of stored deflate blocks: no compressor needed, and the pictures are small.
std::string zlibStored(std::string_view raw) {
    constexpr std::size_t MaxBlock = 65535;
    std::string out = {'\x78', '\x01'};
    std::size_t offset = 0;
    // A do-while, so that empty input still makes one final block of length 0. Example: the
    // 4,195,328 raw bytes of a 1024-pixel mark give 64 full blocks and a last one of 1,088 bytes.
    do {
        const std::size_t length = std::min(MaxBlock, raw.size() - offset);
        const bool last = offset + length == raw.size();
        // The block header byte is 1 for the last block and 0 for any earlier one.
        out.push_back(last ? '\x01' : '\x00');
        const auto len = static_cast<std::uint16_t>(length);
        // NLEN is the ones' complement of LEN. Both go out low byte first, unlike the big-endian
        // chunk fields.
        const auto nlen = static_cast<std::uint16_t>(~len);
        for (const std::uint16_t value : {len, nlen}) {
            out.push_back(static_cast<char>(value & 0xFF));
            out.push_back(static_cast<char>(value >> 8));
        }
        out.append(raw.substr(offset, length));
        offset += length;
    } while (offset < raw.size());
    // The checksum covers the raw input, not the block framing.
    putBig32(out, adler32(raw));
    return out;
}

} // namespace

std::string EncodePng(const Image& image) {
    std::string header;
    putBig32(header, static_cast<std::uint32_t>(image.width()));
    putBig32(header, static_cast<std::uint32_t>(image.height()));
    header += {'\x08', '\x06', '\x00', '\x00', '\x00'}; // 8 bits, RGBA, deflate, no filter, no interlace

    std::string raw;
    // Each row is one filter byte plus four bytes per pixel, so a 48-pixel row takes 193 bytes.
    raw.reserve(static_cast<std::size_t>(image.height() * (1 + image.width() * 4)));
    for (int y = 0; y < image.height(); ++y) {
        raw.push_back('\0'); // filter type: none
        for (int x = 0; x < image.width(); ++x) {
            const Rgba& pixel = image.at(x, y);
            for (const std::uint8_t channel : {pixel.r, pixel.g, pixel.b, pixel.a})
                raw.push_back(static_cast<char>(channel));
        }
    }

    std::string out = "\x89PNG\r\n\x1a\n";
    putChunk(out, "IHDR", header);
    putChunk(out, "IDAT", zlibStored(raw));
    putChunk(out, "IEND", {});
    return out;
}

} // namespace ruz::pictures
