#include "cli/ImageCommands.h"

#include "app/ProgramPaths.h"
#include "cli/ImageCommandOutput.h"
#include "comm/CommSettings.h"
#include "image/BankFile.h"
#include "image/ImageReport.h"
#include "platform/FileSystem.h"

#include <optional>
#include <span>
#include <string_view>

namespace ruz::cli {

namespace {

struct Syntax {
    std::string_view command;
    std::string_view usage;
    std::string_view operand;
    bool acceptsJson = false;
    bool acceptsOut = false;
};

constexpr Syntax CompileSyntax{"compile", "usage: ruzovuredu-cli compile CONFIG_DIR [--out FILE]",
                               "CONFIG_DIR", false, true};
constexpr Syntax InspectSyntax{"inspect", "usage: ruzovuredu-cli inspect FILE [--json]", "FILE", true, false};
constexpr Syntax SettingsSyntax{"settings", "usage: ruzovuredu-cli settings CONFIG_DIR [--json]",
                                "CONFIG_DIR", true, false};

struct Arguments {
    std::string operand;
    std::optional<std::string> outFile;
    bool json = false;
};

// The arguments, or nothing after the problem and the usage line went to err.
std::optional<Arguments> Parse(const Syntax& syntax, const std::vector<std::string>& args,
                               std::ostream& err) {
    Arguments parsed;
    std::string problem;
    for (std::size_t i = 0; i < args.size() && problem.empty(); ++i) {
        const std::string& arg = args[i];
        if (syntax.acceptsJson && arg == "--json")
            parsed.json = true;
        else if (syntax.acceptsOut && arg == "--out" && i + 1 < args.size() && !parsed.outFile)
            parsed.outFile = args[++i];
        else if (syntax.acceptsOut && arg == "--out")
            problem = parsed.outFile ? "--out given twice" : "--out needs a FILE";
        else if (arg.size() > 1 && arg.front() == '-')
            problem = "unknown option \"" + arg + "\"";
        else if (parsed.operand.empty())
            parsed.operand = arg;
        else
            problem = "unexpected argument \"" + arg + "\"";
    }
    if (problem.empty() && parsed.operand.empty())
        problem = "missing " + std::string(syntax.operand);
    if (problem.empty())
        return parsed;
    err << "ruzovuredu-cli " << syntax.command << ": " << problem << '\n' << syntax.usage << '\n';
    return std::nullopt;
}

int Fail(const Syntax& syntax, std::string_view reason, std::ostream& err) {
    err << "ruzovuredu-cli " << syntax.command << ": " << reason << '\n';
    return 1;
}

// Folder paths are held without a trailing separator.
std::string FolderPath(std::string path) {
    while (path.size() > 1 && path.back() == PathSeparator)
        path.pop_back();
    return path;
}

std::string NotAFolder(const std::string& path) {
    return "\"" + path + "\" is not a folder";
}

std::span<const std::uint8_t> AsBytes(const std::string& contents) {
    return {reinterpret_cast<const std::uint8_t*>(contents.data()), contents.size()};
}

} // namespace

int RunCompile(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const std::optional<Arguments> arguments = Parse(CompileSyntax, args, err);
    if (!arguments)
        return 2;
    PosixFileSystem fs;
    ProgramPaths paths;
    paths.Active_Conf_Dir = FolderPath(arguments->operand);
    if (!fs.isDirectory(paths.Active_Conf_Dir))
        return Fail(CompileSyntax, NotAFolder(paths.Active_Conf_Dir), err);
    Set_Files(paths);
    if (Result<void> compiled = CompileImage(fs, paths); !compiled)
        return Fail(CompileSyntax, compiled.error(), err);
    const std::string target = arguments->outFile.value_or(BankFilePath(paths.Active_Conf_Dir));
    const Result<void> written = arguments->outFile ? WriteImageFile(fs, target) : WriteBankFile(fs, paths);
    if (!written)
        return Fail(CompileSyntax, written.error(), err);
    out << "wrote " << target << ": " << CompiledImage().size() << " bytes\n";
    return 0;
}

int RunInspect(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const std::optional<Arguments> arguments = Parse(InspectSyntax, args, err);
    if (!arguments)
        return 2;
    const PosixFileSystem fs;
    const Result<std::string> contents = fs.readFile(arguments->operand, ImageFileReadLimit);
    if (!contents)
        return Fail(InspectSyntax, contents.error(), err);
    const ImageInspection image = InspectImage(AsBytes(contents.value()));
    if (arguments->json)
        PrintInspectionJson(image, out);
    else
        PrintInspectionText(image, out);
    if (!image.valid())
        return Fail(InspectSyntax, "\"" + arguments->operand + "\" is not a valid image: " + image.problem(),
                    err);
    return 0;
}

int RunSettings(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const std::optional<Arguments> arguments = Parse(SettingsSyntax, args, err);
    if (!arguments)
        return 2;
    const PosixFileSystem fs;
    const std::string folder = FolderPath(arguments->operand);
    if (!fs.isDirectory(folder))
        return Fail(SettingsSyntax, NotAFolder(folder), err);
    const Result<CommSettings> settings = LoadCommSettings(fs, JoinPath(folder, "ParGen.xml"));
    if (!settings)
        return Fail(SettingsSyntax, settings.error(), err);
    if (arguments->json)
        PrintSettingsJson(settings.value(), out);
    else
        PrintSettingsText(settings.value(), out);
    return 0;
}

} // namespace ruz::cli
