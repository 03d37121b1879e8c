#pragma once

#include "Raster.h"

#include <string>

namespace ruz::pictures {

// An uncompressed 24-bit Windows bitmap of the picture; alpha is dropped.
std::string EncodeBmp24(const Image& image);

} // namespace ruz::pictures
