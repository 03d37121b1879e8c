#pragma once

#include "image/ConfigurationImage.h"
#include "platform/Result.h"

#include <cstdint>
#include <string>

namespace ruz {

class FileSystem;
struct CommSettings;

// The rate in bit/s for a baud code; a code outside the list gives 9600.
std::uint32_t BaudRateForCode(std::int32_t code);

// Copies the seven user settings into the record: rates from their codes, parity codes as their
// low 16 bits, address bytes as their low 8 bits, and the gateway only when it is enabled (all
// four bytes 255 otherwise). A byte text that is not an integer takes the default's value.
void ApplyCommSettings(const CommSettings& settings, ConfigurationImage& image);

// Loads confFile (ParGen.xml) into the record. Without the file the record keeps what it holds.
// Fails, with nothing changed, when the file exists but cannot be read or is not well-formed.
Result<void> LoadImageFromProject(ConfigurationImage& image, const FileSystem& fs,
                                  const std::string& confFile);

} // namespace ruz
