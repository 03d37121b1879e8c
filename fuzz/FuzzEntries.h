#pragma once

#include <string_view>

namespace ruz::fuzz {

// One per fuzzer: feeds the bytes to the reader as a file's content would reach it and checks what
// must hold for any input. The regression tests call the same functions.

void LanguageFile(std::string_view bytes);        // ParseLanguageFile on a .lng file
void ProgramSettingsFile(std::string_view bytes); // XmlDocument::parse and ReadProgramSettings
void CommSettingsFile(std::string_view bytes);    // XmlDocument::parse and ReadCommSettings
void Image(std::string_view bytes);               // InspectImage on an image file
void IpAddress(std::string_view bytes);           // SplitIpAddress
void VersionText(std::string_view bytes);         // Conv_Version on the server's reply

} // namespace ruz::fuzz
