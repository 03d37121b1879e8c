/*
 * Compiles a configuration folder's settings into the device image and writes that image as
 * bank.bin. compile resets the record, loads the folder's settings file and builds the image into
 * a buffer allocated on first use. compileBankFile then makes sure the bin folder exists and
 * writes through writeTo, which refuses to write before any compile. The record, buffer, length
 * and folder all persist between calls.
 */
#include "image/BankFile.h"

#include "app/ProgramPaths.h"
#include "image/ImageBytes.h"
#include "image/ImageLoader.h"
#include "platform/FileSystem.h"

#include <string_view>

namespace ruz {
namespace {

Error NoActiveConfiguration() {
    return Error{"no configuration is active"};
}

std::string_view AsText(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

} // namespace

Result<void> BankImage::compile(const FileSystem& fs, const std::string& confDir) {
    if (confDir.empty())
        return NoActiveConfiguration();
    // The settings path is rebuilt only when the folder changes.
    if (confDir != settingsFolder_) {
        settingsFolder_ = confDir;
        settingsFile_ = ConfFilePath(confDir);
    }
    InitImageDefaults(record_);
    // A failed load leaves the record partly loaded, but length_ and folder_ keep the last image.
    if (Result<void> loaded = LoadImageFromProject(record_, fs, settingsFile_); !loaded)
        return loaded;
    if (!buffer_)
        buffer_ = std::make_unique_for_overwrite<std::uint8_t[]>(ImageBufferCapacity);
    // length_ is set to 0 before building, so that if BuildImage throws, bytes() is empty and
    // writeTo refuses to write a half-built buffer.
    length_ = 0;
    // BuildImage returns start + ImageSize, so with start 0 the length is exactly one image.
    length_ = BuildImage(record_, 0, std::span(buffer_.get(), ImageBufferCapacity));
    folder_ = confDir;
    return {};
}

Result<void> BankImage::compileBankFile(FileSystem& fs, const std::string& confDir) {
    if (Result<void> compiled = compile(fs, confDir); !compiled)
        return compiled;
    // folder_ equals confDir here, because the compile succeeded.
    const std::string binDir = BinFolderPath(folder_);
    if (!fs.isDirectory(binDir))
        if (Result<void> created = fs.createDirectory(binDir); !created)
            return created;
    return writeTo(fs, BankFilePath(folder_));
}

Result<void> BankImage::writeTo(FileSystem& fs, const std::string& path) const {
    // An empty write would replace a good bank.bin with nothing.
    if (length_ == 0)
        return Error{"cannot write \"" + path + "\": no configuration image has been compiled"};
    // AsText views the bytes as characters in place.
    return fs.replaceFile(path, AsText(bytes()));
}

std::span<const std::uint8_t> BankImage::bytes() const {
    return {buffer_.get(), length_};
}

} // namespace ruz
