/*
 * Converts between the configuration record and its fixed-size byte image. Both directions walk
 * the same field table through ForEachImageField, so encoding and decoding keep one order. Each
 * integer is written little-endian and each array element by element. The image ends with a 32-bit
 * sum of the bytes that come before it.
 */
#include "image/ImageBytes.h"

#include <numeric>
#include <stdexcept>

namespace ruz {
namespace {

template <std::unsigned_integral T> void Put(std::uint8_t*& out, T value) {
    for (std::size_t i = 0; i < sizeof(T); ++i)
        *out++ = static_cast<std::uint8_t>(value >> (8 * i));
}

template <std::unsigned_integral T> void Get(const std::uint8_t*& in, T& value) {
    value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        value = static_cast<T>(value | static_cast<T>(T{*in++} << (8 * i)));
}

template <class Element, std::size_t N> void Put(std::uint8_t*& out, const std::array<Element, N>& values) {
    for (const Element value : values)
        Put(out, value);
}

template <class Element, std::size_t N> void Get(const std::uint8_t*& in, std::array<Element, N>& values) {
    for (Element& value : values)
        Get(in, value);
}

} // namespace

std::size_t BuildImage(ConfigurationImage& image, std::size_t start, std::span<std::uint8_t> buffer) {
    // Testing start first keeps buffer.size() - start from wrapping around when start lies beyond
    // the buffer.
    if (start > buffer.size() || buffer.size() - start < ImageSize)
        throw std::out_of_range("the configuration image does not fit in the buffer");
    const std::span<std::uint8_t> target = buffer.subspan(start, ImageSize);
    image.Image_Sum = 0;
    std::uint8_t* out = target.data();
    ForEachImageField([&](const auto& field) { Put(out, image.*field.member); });
    // The sum covers what now stands in the buffer, not its own four bytes.
    image.Image_Sum = RunningSum(target.first(ImageSumOffset));
    out = target.data() + ImageSumOffset;
    // The sum is written last, at its fixed offset after the fields.
    Put(out, image.Image_Sum);
    return start + ImageSize;
}

ConfigurationImage DecodeImage(std::span<const std::uint8_t, ImageSize> bytes) {
    ConfigurationImage image;
    const std::uint8_t* in = bytes.data();
    ForEachImageField([&](const auto& field) { Get(in, image.*field.member); });
    return image;
}

std::uint32_t RunningSum(std::span<const std::uint8_t> bytes) {
    // The sum accumulates in uint32_t, so it wraps modulo 2^32, with each byte adding 0 to 255.
    return std::accumulate(bytes.begin(), bytes.end(), std::uint32_t{0});
}

} // namespace ruz
