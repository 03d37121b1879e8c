#pragma once

#include <string_view>

namespace ruz {

// True for a name that, joined to PROJECTS, names a folder right inside it: not empty, not "." or
// "..", and holding no folder separator of either platform. A NUL would silently cut the name
// short, so it is refused too. The one rule for names typed by the user and names read back from
// the program settings.
bool IsConfigurationName(std::string_view name);

} // namespace ruz
