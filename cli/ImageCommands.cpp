/*
 * Defines the compile, inspect and settings commands, which share one Arguments struct; each
 * describe lambda fills only the members its command uses. The Run functions wrap each command so
 * it can be called directly with the words after its name. Compile and settings first make sure
 * the operand is a folder, held without trailing separators, while inspect reads the file as
 * bytes. Every failure goes through Fail and exits 1, and success prints on out and exits 0.
 */
#include "cli/ImageCommands.h"

#include "app/ProgramPaths.h"
#include "cli/CommandLine.h"
#include "cli/ImageCommandOutput.h"
#include "comm/CommSettings.h"
#include "image/BankFile.h"
#include "image/ImageReport.h"
#include "platform/FileSystem.h"

#include <CLI/CLI.hpp>

#include <optional>
#include <span>
#include <string_view>

namespace ruz::cli {

namespace {

constexpr CommandSyntax CompileSyntax{"compile", "compile CONFIG_DIR [--out FILE]",
                                      "Compiles a configuration as the update does and writes its image, by "
                                      "default to CONFIG_DIR/bin/bank.bin."};
constexpr CommandSyntax InspectSyntax{
    "inspect", "inspect FILE [--json]",
    "Decodes an image field by field and checks its length and sum; exit 1 when it is not valid."};
constexpr CommandSyntax SettingsSyntax{
    "settings", "settings CONFIG_DIR [--json]",
    "Prints a configuration's communication settings as the Set Communication dialog loads them."};

// operand is the folder or file. outFile is set only by compile's --out, and json only by the
// --json flag of inspect and settings.
struct Arguments {
    std::string operand;
    std::optional<std::string> outFile;
    bool json = false;
};

constexpr const char* ConfigDirHelp = "the configuration's folder";

// Folder paths are held without a trailing separator.
std::string FolderPath(std::string path) {
    // Strips trailing separators but keeps a lone / as it is, so conf/ becomes conf.
    while (path.size() > 1 && path.back() == PathSeparator)
        path.pop_back();
    return path;
}

std::string NotAFolder(const std::string& path) {
    return "\"" + path + "\" is not a folder";
}

// A view over the string's bytes, valid only while contents lives and is not changed.
std::span<const std::uint8_t> AsBytes(const std::string& contents) {
    return {reinterpret_cast<const std::uint8_t*>(contents.data()), contents.size()};
}

int Compile(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    PosixFileSystem fs;
    const std::string folder = FolderPath(arguments.operand);
    if (!fs.isDirectory(folder))
        return Fail(CompileSyntax, NotAFolder(folder), err);
    BankImage image;
    // --out leaves bin/bank.bin alone: the image goes to that file only.
    Result<void> written = arguments.outFile ? image.compile(fs, folder) : image.compileBankFile(fs, folder);
    // The image is written to FILE only after compiling succeeded, and a failure in either step
    // ends in the same Fail.
    if (written && arguments.outFile)
        written = image.writeTo(fs, *arguments.outFile);
    if (!written)
        return Fail(CompileSyntax, written.error(), err);
    // Without --out, the reported path is bin/bank.bin in the folder, where compileBankFile wrote
    // it; the size is that of the compiled image in either case.
    out << "wrote " << arguments.outFile.value_or(BankFilePath(folder)) << ": " << image.bytes().size()
        << " bytes\n";
    return ExitDone;
}

int Inspect(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    const PosixFileSystem fs;
    // The read stops at ImageFileReadLimit, and a failed read ends the command before any output.
    const Result<std::string> contents = fs.readFile(arguments.operand, ImageFileReadLimit);
    if (!contents)
        return Fail(InspectSyntax, contents.error(), err);
    const ImageInspection image = InspectImage(AsBytes(contents.value()));
    if (arguments.json)
        PrintInspectionJson(image, out);
    else
        PrintInspectionText(image, out);
    // An invalid image is still printed in full first, so its fields and sums show next to the
    // reason for exit 1.
    if (!image.valid())
        return Fail(InspectSyntax, "\"" + arguments.operand + "\" is not a valid image: " + image.problem(),
                    err);
    return ExitDone;
}

int Settings(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    const PosixFileSystem fs;
    const std::string folder = FolderPath(arguments.operand);
    if (!fs.isDirectory(folder))
        return Fail(SettingsSyntax, NotAFolder(folder), err);
    // The settings are loaded from the configuration file inside the folder, as the dialog loads
    // them.
    const Result<CommSettings> settings = LoadCommSettings(fs, ConfFilePath(folder));
    if (!settings)
        return Fail(SettingsSyntax, settings.error(), err);
    if (arguments.json)
        PrintSettingsJson(settings.value(), out);
    else
        PrintSettingsText(settings.value(), out);
    return ExitDone;
}

} // namespace

Command CompileCommand() {
    return MakeCommand<Arguments>(
        CompileSyntax,
        [](CLI::App& app, Arguments& arguments) {
            AddOperand(app, "CONFIG_DIR", arguments.operand, ConfigDirHelp);
            // --out is optional, so outFile stays empty without it and Compile writes
            // bin/bank.bin.
            app.add_option("--out", arguments.outFile, "write the image to FILE, leaving bin/bank.bin alone")
                ->type_name("FILE");
        },
        Compile);
}

Command InspectCommand() {
    return MakeCommand<Arguments>(
        InspectSyntax,
        [](CLI::App& app, Arguments& arguments) {
            AddOperand(app, "FILE", arguments.operand, "the image file, such as CONFIG_DIR/bin/bank.bin");
            AddJsonFlag(app, arguments.json);
        },
        Inspect);
}

Command SettingsCommand() {
    return MakeCommand<Arguments>(
        SettingsSyntax,
        [](CLI::App& app, Arguments& arguments) {
            AddOperand(app, "CONFIG_DIR", arguments.operand, ConfigDirHelp);
            AddJsonFlag(app, arguments.json);
        },
        Settings);
}

// Each Run function parses args as the words after that command's name.
int RunCompile(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return RunCommand(CompileCommand(), args, out, err);
}

int RunInspect(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return RunCommand(InspectCommand(), args, out, err);
}

int RunSettings(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return RunCommand(SettingsCommand(), args, out, err);
}

} // namespace ruz::cli
