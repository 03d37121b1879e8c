#pragma once

#include <cstdint>
#include <vector>

namespace ruz::pictures {

struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    bool operator==(const Rgba&) const = default;
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// A picture in memory, rows from the top, pixels with straight (not premultiplied) alpha.
class Image {
public:
    Image(int width, int height, Rgba fill);

    int width() const { return width_; }
    int height() const { return height_; }
    Rgba& at(int x, int y) { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }
    const Rgba& at(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }

    // Parts outside the picture are left out.
    void fill(const Rect& area, Rgba colour);

private:
    int width_;
    int height_;
    std::vector<Rgba> pixels_;
};

} // namespace ruz::pictures
