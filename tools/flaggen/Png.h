#pragma once

#include "Raster.h"

#include <string>

namespace ruz::pictures {

// A PNG file of the picture with its alpha channel (8-bit RGBA, stored without compression).
std::string EncodePng(const Image& image);

} // namespace ruz::pictures
