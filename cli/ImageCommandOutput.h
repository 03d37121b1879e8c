#pragma once

#include "comm/CommSettings.h"
#include "image/ImageReport.h"

#include <ostream>

namespace ruz::cli {

// {"valid": ..., "length": ..., "sum_computed": ..., "sum_stored": ..., "fields": {...}}, the
// fields only when the image could be decoded; arrays as JSON arrays.
void PrintInspectionJson(const ImageInspection& image, std::ostream& out);
// The same as "name: value" lines, array elements separated by blanks.
void PrintInspectionText(const ImageInspection& image, std::ostream& out);

// The seventeen element names as keys: codes as integers, byte texts as strings, the flag as a boolean.
void PrintSettingsJson(const CommSettings& settings, std::ostream& out);
// One "name: value" line per element, codes with the list text they select.
void PrintSettingsText(const CommSettings& settings, std::ostream& out);

} // namespace ruz::cli
