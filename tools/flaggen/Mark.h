#pragma once

#include "Raster.h"

namespace ruz::pictures {

// The maker's mark at size x size pixels: a wave on a rounded blue square, transparent around it.
// The about box shows it at 81 x 81; the launcher icon is the same mark.
Image MakeMark(int size);

} // namespace ruz::pictures
