#include "app/ProgramSettings.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzEntries.h"
#include "fuzz/XmlInput.h"
#include "platform/Xml.h"

namespace ruz::fuzz {

void ProgramSettingsFile(std::string_view bytes) {
    XmlDocument doc;
    if (!ParseChecked(doc, bytes, "Ruzovuredu.xml"))
        return;
    const ProgramSettings read = ReadProgramSettings(doc);
    // Whatever the program read, it reads the same again after saving it.
    XmlDocument saved;
    BuildProgramSettings(read, saved);
    RUZ_FUZZ_CHECK(ReadProgramSettings(Reparsed(saved, false)) == read);
}

} // namespace ruz::fuzz
