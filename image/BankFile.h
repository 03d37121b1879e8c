#pragma once

#include "image/ConfigurationImage.h"
#include "platform/Result.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace ruz {

class FileSystem;

// The size of the buffer an image is built into.
inline constexpr std::size_t ImageBufferCapacity = 100000;

// The image of one configuration and the folder it was compiled from. It owns the record and the
// buffer, taken once at the first compile and reused, so a compile allocates nothing for the
// image. What it writes to a bank.bin is only ever that folder's own image.
class BankImage {
public:
    // Resets the record, loads confDir/ParGen.xml into it and builds the image. On failure the
    // last compiled image and its folder stay as they were.
    Result<void> compile(const FileSystem& fs, const std::string& confDir);

    // Compiles confDir and writes its image to confDir/bin/bank.bin, creating a missing bin
    // folder (but never the configuration folder itself): the first step of every update. A
    // failure names the file and the reason; a failed compile writes nothing.
    Result<void> compileBankFile(FileSystem& fs, const std::string& confDir);

    // Writes the compiled image to path, replacing an earlier file atomically: a failure leaves
    // the old file as it was. Fails when nothing has been compiled.
    Result<void> writeTo(FileSystem& fs, const std::string& path) const;

    // The bytes of the last successful compile; empty before the first.
    std::span<const std::uint8_t> bytes() const;
    // The folder those bytes were compiled from; empty before the first compile.
    const std::string& folder() const { return folder_; }

private:
    ConfigurationImage record_;
    std::unique_ptr<std::uint8_t[]> buffer_;
    std::size_t length_ = 0;
    std::string folder_;
    // The settings file of the folder compiled last, kept so that compiling it again allocates
    // nothing.
    std::string settingsFolder_;
    std::string settingsFile_;
};

} // namespace ruz
