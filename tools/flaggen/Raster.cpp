/*
 * Keeps the pixels row by row in one vector indexed y * width + x. fill clips its rectangle to the
 * picture, so Rect{-2, 0, 5, 1} paints only x 0 to 2 of row 0.
 */
#include "Raster.h"

#include <algorithm>

namespace ruz::pictures {

Image::Image(int width, int height, Rgba fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height), fill) {}

void Image::fill(const Rect& area, Rgba colour) {
    const int left = std::max(area.x, 0);
    const int top = std::max(area.y, 0);
    const int right = std::min(area.x + area.width, width_);
    const int bottom = std::min(area.y + area.height, height_);
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            at(x, y) = colour;
}

} // namespace ruz::pictures
