#include "cli/LangCheck.h"

#include "cli/Json.h"
#include "lang/BuiltinTexts.h"
#include "lang/LanguageTable.h"
#include "platform/FileSystem.h"

#include <optional>

namespace ruz::cli {

namespace {

constexpr const char* Usage = "usage: ruzovuredu-cli lang-check FILE [--json]";

struct Options {
    std::string file;
    bool json = false;
};

// The options, or nothing after the problem and the usage line went to err.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::ostream& err) {
    Options options;
    std::string problem;
    for (const std::string& arg : args) {
        if (arg == "--json")
            options.json = true;
        else if (arg.size() > 1 && arg.front() == '-')
            problem = "unknown option \"" + arg + "\"";
        else if (options.file.empty())
            options.file = arg;
        else
            problem = "unexpected argument \"" + arg + "\"";
        if (!problem.empty())
            break;
    }
    if (problem.empty() && options.file.empty())
        problem = "missing FILE";
    if (problem.empty())
        return options;
    err << "ruzovuredu-cli lang-check: " << problem << '\n' << Usage << '\n';
    return std::nullopt;
}

void PrintJson(const LanguageFileReport& report, std::ostream& out) {
    out << "{\"slots\": {";
    const char* separator = "";
    for (const auto& [slot, text] : report.slots) {
        out << separator << '"' << slot << "\": " << JsonString(text);
        separator = ", ";
    }
    out << "}, \"skipped\": [";
    separator = "";
    for (const SkippedLine& line : report.skipped) {
        out << separator << "{\"line\": " << line.line
            << ", \"reason\": " << JsonString(report.reasonOf(line)) << '}';
        separator = ", ";
    }
    out << "]}\n";
}

// Texts are quoted as in JSON so that outer blanks and control characters show.
void PrintText(const LanguageFileReport& report, std::ostream& out) {
    for (const auto& [slot, text] : report.slots)
        out << slot << '\t' << JsonString(text) << '\n';
    for (const SkippedLine& line : report.skipped)
        out << "line " << line.line << ": " << report.reasonOf(line) << '\n';
    out << report.slots.size() << " slot(s) set, " << report.skipped.size() << " line(s) skipped\n";
}

} // namespace

int RunLangCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const std::optional<Options> options = ParseOptions(args, err);
    if (!options)
        return 2;
    const PosixFileSystem fs;
    const Result<LanguageFileReport> report = ReadLanguageFile(fs, options->file, BuiltinSlotCount);
    if (!report) {
        err << "ruzovuredu-cli lang-check: " << report.error() << '\n';
        return 1;
    }
    if (options->json)
        PrintJson(report.value(), out);
    else
        PrintText(report.value(), out);
    return 0;
}

} // namespace ruz::cli
