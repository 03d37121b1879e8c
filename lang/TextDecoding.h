#pragma once

#include "platform/Result.h"

#include <string>
#include <string_view>

namespace ruz {

// Decodes a text file's bytes to UTF-8. A byte-order mark selects UTF-8 (EF BB BF), UTF-16 LE
// (FF FE) or UTF-16 BE (FE FF) and is dropped; bytes without one are Windows-1252. Fails on
// malformed UTF-8, an odd number of UTF-16 bytes or an unpaired surrogate.
Result<std::string> DecodeText(std::string_view bytes);

} // namespace ruz
