#pragma once

#include "platform/Result.h"

#include <functional>
#include <string_view>

namespace ruz {

// Takes one line of decoded text, without its line end, and its number counted from 1.
using TextLineHandler = std::function<void(std::string_view line, int number)>;

// Decodes a text file's bytes to UTF-8 one line at a time, so that the whole text is never held
// twice. A byte-order mark selects UTF-8 (EF BB BF), UTF-16 LE (FF FE) or UTF-16 BE (FE FF) and is
// dropped; bytes without one are Windows-1252. Lines end with CR LF, LF or CR. Fails on malformed
// UTF-8 or an odd number of UTF-16 bytes before any line is passed on, and on an unpaired
// surrogate when its line is reached.
Result<void> ForEachTextLine(std::string_view bytes, const TextLineHandler& onLine);

} // namespace ruz
