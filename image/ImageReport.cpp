/*
 * Checks a file's bytes against the configuration image's length and stored running sum, and
 * decodes the record only when the length is exact.
 */
#include "image/ImageReport.h"

#include "image/ImageBytes.h"

#include <algorithm>

namespace ruz {

bool ImageInspection::valid() const {
    return length == ImageSize && sumComputed == sumStored;
}

std::string ImageInspection::problem() const {
    if (length != ImageSize)
        return "the length is " + std::to_string(length) + " bytes instead of " + std::to_string(ImageSize);
    // Reached only when the length is right, so a file of the wrong length reports its length even
    // when the sums also differ.
    if (sumComputed != sumStored)
        return "the stored sum " + std::to_string(sumStored) + " differs from the computed sum " +
               std::to_string(sumComputed);
    return {};
}

ImageInspection InspectImage(std::span<const std::uint8_t> bytes) {
    ImageInspection inspection;
    inspection.length = bytes.size();
    // For a 3000-byte file, the sum covers bytes 0 to 2043 and the stored sum is still read, but
    // no record is decoded.
    inspection.sumComputed = RunningSum(bytes.first(std::min(bytes.size(), ImageSumOffset)));
    if (bytes.size() >= ImageSize) {
        for (std::size_t i = 0; i < 4; ++i)
            inspection.sumStored |= std::uint32_t{bytes[ImageSumOffset + i]} << (8 * i);
    }
    if (bytes.size() == ImageSize)
        inspection.record = DecodeImage(bytes.first<ImageSize>());
    return inspection;
}

} // namespace ruz
