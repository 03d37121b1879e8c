#pragma once

#include "platform/Result.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace ruz {

class FileSystem;
struct ProgramPaths;

// The process-wide image buffer is static storage of this size, so a compile allocates nothing
// for the image.
inline constexpr std::size_t ImageBufferCapacity = 100000;

// Resets the process-wide record, loads the active configuration's Conf_File into it and builds
// the image into the process-wide buffer. On failure the last compiled image stays as it was.
Result<void> CompileImage(const FileSystem& fs, const ProgramPaths& paths);

// The bytes of the last successful compile; empty before the first.
std::span<const std::uint8_t> CompiledImage();

// Writes the compiled image to path, replacing an earlier file atomically: a failure leaves the
// old file as it was. Fails when nothing has been compiled.
Result<void> WriteImageFile(FileSystem& fs, const std::string& path);

// Writes the compiled image to the active configuration's bank.bin, creating a missing bin folder
// (but never the configuration folder itself). A failure names the file and the reason.
Result<void> WriteBankFile(FileSystem& fs, const ProgramPaths& paths);

} // namespace ruz
