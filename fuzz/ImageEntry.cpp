/*
 * Fuzzes the image inspector on arbitrary bytes and checks that the inspection's fields agree with
 * one another. A file of exactly ImageSize bytes must decode to a record. Rebuilding that record
 * must give back the bytes before the sum and must recompute the sum. The rebuilt file must equal
 * the input exactly when the inspection is valid. Both printers then run on every inspection, so
 * they also see arbitrary input.
 */
#include "cli/ImageCommandOutput.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzEntries.h"
#include "image/ImageBytes.h"
#include "image/ImageReport.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <sstream>

namespace ruz::fuzz {

void Image(std::string_view bytes) {
    const std::span<const std::uint8_t> file(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                             bytes.size());
    const ImageInspection inspection = InspectImage(file);
    RUZ_FUZZ_CHECK(inspection.length == file.size());
    RUZ_FUZZ_CHECK(inspection.valid() == inspection.problem().empty());
    RUZ_FUZZ_CHECK(inspection.record.has_value() == (file.size() == ImageSize));
    if (inspection.record) {
        // Building the decoded record gives the file back, its sum recomputed.
        ConfigurationImage record = *inspection.record;
        // This is checked before BuildImage, because BuildImage overwrites Image_Sum with the
        // recomputed sum.
        RUZ_FUZZ_CHECK(record.Image_Sum == inspection.sumStored);
        std::array<std::uint8_t, ImageSize> rebuilt{};
        BuildImage(record, 0, rebuilt);
        // Only the bytes before the sum are compared, since the stored sum may differ from the
        // computed one.
        RUZ_FUZZ_CHECK(std::equal(rebuilt.begin(), rebuilt.begin() + ImageSumOffset, file.begin()));
        RUZ_FUZZ_CHECK(record.Image_Sum == inspection.sumComputed);
        RUZ_FUZZ_CHECK(std::ranges::equal(rebuilt, file) == inspection.valid());
    }
    std::ostringstream out;
    cli::PrintInspectionJson(inspection, out);
    cli::PrintInspectionText(inspection, out);
}

} // namespace ruz::fuzz
