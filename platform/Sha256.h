#pragma once

#include "platform/Result.h"

#include <string>
#include <string_view>

namespace ruz {

// The SHA-256 digest of the bytes in lower-case hexadecimal (64 characters).
std::string Sha256Hex(std::string_view bytes);

// The same of a regular file's content, read in pieces, so a file of any size takes little memory.
Result<std::string> Sha256OfFile(const std::string& path);

} // namespace ruz
