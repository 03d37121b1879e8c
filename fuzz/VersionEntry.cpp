#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzEntries.h"
#include "options/VersionCheck.h"

namespace ruz::fuzz {

void VersionText(std::string_view bytes) {
    // A digit, any character and three digits: 0 to 9999, or -1 for none.
    const int version = Conv_Version(bytes);
    RUZ_FUZZ_CHECK(version >= -1 && version <= 9999);
    NewerVersionPublished(bytes);
}

} // namespace ruz::fuzz
