#pragma once

#include "image/ConfigurationImage.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace ruz {

// What a file holds when read as a configuration image.
struct ImageInspection {
    std::size_t length = 0;
    std::uint32_t sumComputed = 0;            // of the bytes at offsets 0 to 2043 that are present
    std::uint32_t sumStored = 0;              // the bytes at 2044 to 2047, little-endian; 0 when missing
    std::optional<ConfigurationImage> record; // only when the length is 2048

    bool valid() const;
    // Why the image is not valid, in one line; empty when it is.
    std::string problem() const;
};

ImageInspection InspectImage(std::span<const std::uint8_t> bytes);

// How much of a file is read to inspect it: far more than an image, so that a wrong length is
// still reported as such, and far less than the limit for other files.
inline constexpr std::size_t ImageFileReadLimit = std::size_t{1} << 20;

} // namespace ruz
