#include "image/BankFile.h"

#include "app/ProgramPaths.h"
#include "image/ConfigurationImage.h"
#include "image/ImageBytes.h"
#include "image/ImageLoader.h"
#include "platform/FileSystem.h"

#include <array>
#include <string_view>

namespace ruz {
namespace {

// The process-wide record and image; only CompileImage writes them.
ConfigurationImage Record;
std::array<std::uint8_t, ImageBufferCapacity> ImageBuffer;
std::size_t ImageLength = 0;

Error NoActiveConfiguration() {
    return Error{"no configuration is active"};
}

std::string_view AsText(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

} // namespace

Result<void> CompileImage(const FileSystem& fs, const ProgramPaths& paths) {
    if (paths.Active_Conf_Dir.empty())
        return NoActiveConfiguration();
    InitImageDefaults(Record);
    if (Result<void> loaded = LoadImageFromProject(Record, fs, paths.Conf_File); !loaded)
        return loaded;
    ImageLength = 0;
    ImageLength = BuildImage(Record, 0, ImageBuffer);
    return {};
}

std::span<const std::uint8_t> CompiledImage() {
    return std::span(ImageBuffer).first(ImageLength);
}

Result<void> WriteImageFile(FileSystem& fs, const std::string& path) {
    // An empty write would replace a good bank.bin with nothing.
    if (ImageLength == 0)
        return Error{"cannot write \"" + path + "\": no configuration image has been compiled"};
    return fs.replaceFile(path, AsText(CompiledImage()));
}

Result<void> WriteBankFile(FileSystem& fs, const ProgramPaths& paths) {
    if (paths.Active_Conf_Dir.empty())
        return NoActiveConfiguration();
    const std::string binDir = BinFolderPath(paths.Active_Conf_Dir);
    if (!fs.isDirectory(binDir))
        if (Result<void> created = fs.createDirectory(binDir); !created)
            return created;
    return WriteImageFile(fs, BankFilePath(paths.Active_Conf_Dir));
}

} // namespace ruz
