/*
 * Implements the lang-check command. MakeCommand binds the FILE operand and the --json flag into
 * Options, then LangCheck reads the file through ReadLanguageFile with BuiltinSlotCount. It prints
 * the report's set slots and skipped lines as JSON or as text. A report that cannot be built goes
 * to err through Fail; otherwise the command ends with ExitDone however many lines were skipped.
 */
#include "cli/LangCheck.h"

#include "cli/CommandLine.h"
#include "cli/Json.h"
#include "lang/BuiltinTexts.h"
#include "lang/LanguageTable.h"
#include "platform/FileSystem.h"

#include <CLI/CLI.hpp>

namespace ruz::cli {

namespace {

constexpr CommandSyntax LangCheckSyntax{
    "lang-check", "lang-check FILE [--json]",
    "Reads a language file as the configurator does: the slots it sets and the lines it skips."};

struct Options {
    std::string file;
    bool json = false;
};

void PrintJson(const LanguageFileReport& report, std::ostream& out) {
    Json document = Json::object();
    // Slot numbers become object keys as decimal strings, because JSON keys must be strings; they
    // keep the order in which report.slots yields them.
    Json& slots = document["slots"] = Json::object();
    for (const auto& [slot, text] : report.slots)
        slots[std::to_string(slot)] = text;
    Json& skipped = document["skipped"] = Json::array();
    for (const SkippedLine& line : report.skipped)
        skipped.push_back({{"line", line.line}, {"reason", report.reasonOf(line)}});
    WriteJson(document, out);
}

// Texts are quoted as in JSON so that outer blanks and control characters show.
void PrintText(const LanguageFileReport& report, std::ostream& out) {
    for (const auto& [slot, text] : report.slots)
        out << slot << '\t' << JsonString(text) << '\n';
    for (const SkippedLine& line : report.skipped)
        out << "line " << line.line << ": " << report.reasonOf(line) << '\n';
    // The totals line counts the entries in the two lists, so a file with nothing set or skipped
    // still ends with "0 slot(s) set, 0 line(s) skipped".
    out << report.slots.size() << " slot(s) set, " << report.skipped.size() << " line(s) skipped\n";
}

int LangCheck(const Options& options, std::ostream& out, std::ostream& err) {
    const PosixFileSystem fs;
    const Result<LanguageFileReport> report = ReadLanguageFile(fs, options.file, BuiltinSlotCount);
    if (!report)
        return Fail(LangCheckSyntax, report.error(), err);
    if (options.json)
        PrintJson(report.value(), out);
    else
        PrintText(report.value(), out);
    return ExitDone;
}

} // namespace

Command LangCheckCommand() {
    return MakeCommand<Options>(
        LangCheckSyntax,
        [](CLI::App& app, Options& options) {
            AddOperand(app, "FILE", options.file, "the language file, such as LANGUAGE/Deutsch.lng");
            AddJsonFlag(app, options.json);
        },
        LangCheck);
}

int RunLangCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return RunCommand(LangCheckCommand(), args, out, err);
}

} // namespace ruz::cli
