/*
 * Holds the XML steps shared by the settings fuzzers. ParseChecked parses the input and, when
 * parsing fails, checks the error message a user would read. Reparsed round-trips a document that
 * was built back from a settings record through serialising and parsing.
 */
#include "fuzz/XmlInput.h"

#include "fuzz/FuzzCheck.h"
#include "platform/Xml.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace ruz::fuzz {

bool ParseChecked(XmlDocument& doc, std::string_view bytes, std::string_view fileName) {
    const Result<void> parsed = doc.parse(bytes, fileName);
    if (parsed)
        return true;
    // A failed parse must leave no top-level node behind.
    RUZ_FUZZ_CHECK(doc.firstTopLevelNode().isNull());
    const std::string prefix = std::string(fileName) + ": line ";
    RUZ_FUZZ_CHECK(parsed.error().starts_with(prefix));
    unsigned long line = 0, column = 0;
    RUZ_FUZZ_CHECK(std::sscanf(parsed.error().c_str() + prefix.size(), "%lu, column %lu:", &line, &column) ==
                   2);
    // Every line break holds a CR or LF byte whatever the encoding, so their count bounds the line.
    const auto breaks = static_cast<unsigned long>(
        std::count_if(bytes.begin(), bytes.end(), [](char c) { return c == '\n' || c == '\r'; }));
    RUZ_FUZZ_CHECK(line >= 1 && line <= breaks + 1);
    // A column can be at most one past the last byte, for example 11 for a 10-byte input.
    RUZ_FUZZ_CHECK(column >= 1 && column <= bytes.size() + 1);
    return false;
}

XmlDocument Reparsed(const XmlDocument& doc, bool compact) {
    XmlDocument again;
    const Result<void> parsed =
        again.parse(doc.serialize(compact ? XmlLayout::Compact : XmlLayout::Indented), "saved");
    // Whatever the program serialises must always parse again.
    RUZ_FUZZ_CHECK(parsed.ok());
    return again;
}

} // namespace ruz::fuzz
