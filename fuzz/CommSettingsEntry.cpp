#include "cli/ImageCommandOutput.h"
#include "comm/CommSettings.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzEntries.h"
#include "fuzz/XmlInput.h"
#include "image/ImageBytes.h"
#include "image/ImageLoader.h"
#include "platform/Xml.h"

#include <array>
#include <sstream>

namespace ruz::fuzz {

void CommSettingsFile(std::string_view bytes) {
    XmlDocument doc;
    if (!ParseChecked(doc, bytes, "ParGen.xml"))
        return;
    const CommSettings read = ReadCommSettings(doc);
    // Whatever the dialog read, it reads the same again after saving it.
    XmlDocument saved;
    BuildCommSettings(read, saved);
    RUZ_FUZZ_CHECK(ReadCommSettings(Reparsed(saved, true)) == read);

    // The compile and the command-line companion take what was read as it is.
    ConfigurationImage image;
    ApplyCommSettings(read, image);
    std::array<std::uint8_t, ImageSize> buffer{};
    RUZ_FUZZ_CHECK(BuildImage(image, 0, buffer) == ImageSize);
    std::ostringstream out;
    cli::PrintSettingsJson(read, out);
    cli::PrintSettingsText(read, out);
}

} // namespace ruz::fuzz
