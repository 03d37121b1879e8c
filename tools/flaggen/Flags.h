#pragma once

#include "Raster.h"

#include <optional>
#include <string_view>

namespace ruz::pictures {

constexpr int FlagSize = 48;

// The options dialog masks out every pixel of the bottom-left pixel's colour. The flags stand on
// a background of this colour, which no flag uses, so only the background disappears.
constexpr Rgba FlagBackground{255, 0, 255};

// The 48 x 48 flag picture named after a language ("English", "Italiano", "Deutsch", "Français",
// "Español"), or "DefaultFlag" for a language without one; nothing for any other name.
std::optional<Image> MakeFlag(std::string_view name);

} // namespace ruz::pictures
