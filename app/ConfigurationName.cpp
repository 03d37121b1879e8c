/*
 * Checks a configuration name against the shared naming rule.
 */
#include "app/ConfigurationName.h"

namespace ruz {

bool IsConfigurationName(std::string_view name) {
    // The explicit length of 3 keeps the NUL as a searched character; a plain literal would end
    // before it.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == name.npos;
}

} // namespace ruz
