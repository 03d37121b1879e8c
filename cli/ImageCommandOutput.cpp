/*
 * Prints image inspections and communication settings as JSON or as text. Both forms walk the same
 * field and element tables, so they name the same things in the same order. Decoded fields are
 * printed only when the image yielded a record.
 */
#include "cli/ImageCommandOutput.h"

#include "cli/Json.h"
#include "image/ImageFields.h"

#include <span>

namespace ruz::cli {

namespace {

// A scalar field's value, or an array field's elements separated by blanks.
template <class T> void PrintValue(std::ostream& out, const T& value) {
    // The braces widen each element to std::uint32_t so that a byte prints as a number and not as
    // a character.
    if constexpr (FieldShape<T>::isArray) {
        for (std::size_t i = 0; i < value.size(); ++i)
            out << (i == 0 ? "" : " ") << std::uint32_t{value[i]};
    } else {
        out << std::uint32_t{value};
    }
}

// What the dialog's list shows for a code: its text, or nothing selected.
std::string_view ListText(std::span<const std::string_view> list, std::int32_t code) {
    // A negative code such as -1, or one past the end of the list, reads as no selection rather
    // than indexing outside the list.
    if (code < 0 || static_cast<std::size_t>(code) >= list.size())
        return "no selection";
    return list[static_cast<std::size_t>(code)];
}

} // namespace

void PrintInspectionJson(const ImageInspection& image, std::ostream& out) {
    Json document = Json::object();
    // valid comes from the inspection itself; length and both sums are printed whether or not they
    // agree.
    document["valid"] = image.valid();
    document["length"] = image.length;
    document["sum_computed"] = image.sumComputed;
    document["sum_stored"] = image.sumStored;
    if (image.record) {
        // Each field is read through its member pointer from the decoded record and stored under
        // its name.
        Json& fields = document["fields"] = Json::object();
        ForEachImageField(
            [&](const auto& field) { fields[std::string(field.name)] = (*image.record).*field.member; });
    }
    WriteJson(document, out);
}

void PrintInspectionText(const ImageInspection& image, std::ostream& out) {
    out << "valid: " << (image.valid() ? "yes" : "no") << "\nlength: " << image.length
        << "\nsum computed: " << image.sumComputed << "\nsum stored: " << image.sumStored << '\n';
    if (image.record) {
        const ConfigurationImage& record = *image.record;
        ForEachImageField([&](const auto& field) {
            out << field.name << ": ";
            PrintValue(out, record.*field.member);
            out << '\n';
        });
    }
}

void PrintSettingsJson(const CommSettings& settings, std::ostream& out) {
    Json document = Json::object();
    for (const CodeElement& element : CodeElements)
        document[std::string(element.name)] = settings.*element.member;
    for (const ByteTextElement& element : ByteTextElements)
        document[std::string(element.name)] = settings.*element.member;
    // The gateway flag is in neither table, so it is added by itself after both; the text form
    // does the same.
    document[std::string(GatewayFlagElement)] = settings.Ethernet_En_GAT;
    WriteJson(document, out);
}

// Byte texts are quoted so that blanks and empty texts show.
void PrintSettingsText(const CommSettings& settings, std::ostream& out) {
    for (const CodeElement& element : CodeElements) {
        const std::int32_t code = settings.*element.member;
        // Each code is followed by the list text it selects, so code 0 shows the first entry of
        // its list.
        out << element.name << ": " << code << " (" << ListText(element.list, code) << ")\n";
    }
    for (const ByteTextElement& element : ByteTextElements)
        out << element.name << ": " << JsonString(settings.*element.member) << '\n';
    out << GatewayFlagElement << ": " << (settings.Ethernet_En_GAT ? "enabled" : "disabled") << '\n';
}

} // namespace ruz::cli
