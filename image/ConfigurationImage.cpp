/*
 * Resets a record by assigning a fresh one, so every member takes its declared default.
 */
#include "image/ConfigurationImage.h"

namespace ruz {

void InitImageDefaults(ConfigurationImage& image) {
    image = ConfigurationImage{};
}

} // namespace ruz
