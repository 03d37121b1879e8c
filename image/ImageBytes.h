#pragma once

#include "image/ConfigurationImage.h"
#include "image/ImageFields.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace ruz {

// Serialises the record at buffer[start, start + 2048): every field little-endian in table order,
// closed by the running sum, which is also stored in image.Image_Sum. Returns start + 2048.
// Throws std::out_of_range when the image does not fit, rather than write past the buffer.
std::size_t BuildImage(ConfigurationImage& image, std::size_t start, std::span<std::uint8_t> buffer);

// The record an image was built from, Image_Sum taken as stored.
ConfigurationImage DecodeImage(std::span<const std::uint8_t, ImageSize> bytes);

// The 32-bit sum of the bytes, each taken as 0 to 255.
std::uint32_t RunningSum(std::span<const std::uint8_t> bytes);

} // namespace ruz
