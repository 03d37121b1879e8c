#pragma once

#include "platform/Result.h"

#include <string>
#include <string_view>

namespace ruz {

enum class AppendTo {
    NewFile,      // create the file; fails when it is already there
    ExistingFile, // a regular file that is there
};

// Adds the text at the end of the file (O_APPEND: what is there is never rewritten) and flushes it
// to the disk before returning; a new file's folder entry is flushed too.
Result<void> AppendToFile(const std::string& path, std::string_view text, AppendTo target);

} // namespace ruz
