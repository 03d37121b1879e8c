/*
 * Writes an Image as an uncompressed 24-bit Windows bitmap: a 14-byte file header, a 40-byte info
 * header, then the pixel rows with each row padded to a multiple of four bytes.
 */
#include "Bmp.h"

#include <cstdint>

namespace ruz::pictures {
namespace {

void put16(std::string& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

void put32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

} // namespace

std::string EncodeBmp24(const Image& image) {
    constexpr std::uint32_t HeadersSize = 14 + 40;
    constexpr std::uint32_t PixelsPerMetre = 2835; // 72 dpi
    const auto width = static_cast<std::uint32_t>(image.width());
    const auto height = static_cast<std::uint32_t>(image.height());
    // Example: a width of 5 gives 15 colour bytes, rounded up to 16, so each row gets one zero
    // byte. The 48-pixel flags give 144 bytes and no padding.
    const std::uint32_t stride = (width * 3 + 3) / 4 * 4; // rows are padded to whole 32-bit words
    const std::uint32_t pixelBytes = stride * height;

    std::string out;
    out.reserve(HeadersSize + pixelBytes);
    out += "BM";
    // The file size: both headers plus all the padded rows.
    put32(out, HeadersSize + pixelBytes);
    put32(out, 0); // reserved
    // Offset of the first pixel byte, straight after the headers, since there is no palette.
    put32(out, HeadersSize);

    put32(out, 40);
    put32(out, width);
    put32(out, height); // positive: the bottom row comes first
    put16(out, 1);      // planes
    put16(out, 24);     // bits per pixel
    put32(out, 0);      // no compression
    put32(out, pixelBytes);
    put32(out, PixelsPerMetre);
    put32(out, PixelsPerMetre);
    put32(out, 0); // no palette
    put32(out, 0);

    // Rows go out from the last image row up, matching the positive height, and each pixel is
    // written as blue, green, red.
    for (int y = image.height() - 1; y >= 0; --y) {
        for (int x = 0; x < image.width(); ++x) {
            const Rgba& pixel = image.at(x, y);
            out.push_back(static_cast<char>(pixel.b));
            out.push_back(static_cast<char>(pixel.g));
            out.push_back(static_cast<char>(pixel.r));
        }
        out.append(stride - width * 3, '\0');
    }
    return out;
}

} // namespace ruz::pictures
