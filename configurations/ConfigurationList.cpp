/*
 * Lists the configuration folders under a projects folder and finds a name in that list with a
 * case rule that folds only a to z. ActiveConfigurationName cuts the active folder's name out of
 * the paths. PreselectedIndex passes that name to Search_Open_Conf to choose the row a list shows
 * first.
 */
#include "configurations/ConfigurationList.h"

#include "app/ProgramPaths.h"
#include "platform/FileSystem.h"

#include <algorithm>

namespace ruz {

std::vector<std::string> Load_Existing_Configuration(const FileSystem& fs, const std::string& projectsDir) {
    std::vector<std::string> SL;
    const auto listed = fs.listDirectory(projectsDir);
    if (!listed)
        return SL;
    for (const DirEntry& entry : listed.value()) {
        if (entry.isHidden || entry.name == "." || entry.name == "..")
            continue;
        // A link counts when it leads to a folder, as it does when the last configuration is restored.
        if (entry.isDirectory || (entry.isSymlink && fs.isDirectory(JoinPath(projectsDir, entry.name))))
            SL.push_back(entry.name);
    }
    return SL;
}

// For example, "Conf_b" becomes "CONF_B". Bytes from 0x80 up never change, so the bytes of "é" and
// "É" stay distinct and never compare equal.
std::string UpperCaseAtoZ(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

int Search_Open_Conf(const std::vector<std::string>& SL, std::string_view snc) {
    const std::string wanted = UpperCaseAtoZ(snc);
    const auto found = std::find_if(SL.begin(), SL.end(),
                                    [&](const std::string& entry) { return UpperCaseAtoZ(entry) == wanted; });
    return found == SL.end() ? -1 : static_cast<int>(found - SL.begin());
}

std::string ActiveConfigurationName(const ProgramPaths& paths) {
    const std::string& active = paths.Active_Conf_Dir;
    const std::string& projects = paths.Projects_Dir;
    // At least one character must follow the separator. With '/' as separator and Projects_Dir
    // "/p", "/p/" and "/pX/Demo" give empty, "/p/Demo" gives "Demo", and "/p/a/b" gives "a/b".
    if (active.size() <= projects.size() + 1 || !active.starts_with(projects) ||
        active[projects.size()] != PathSeparator)
        return {};
    return active.substr(projects.size() + 1);
}

int PreselectedIndex(const std::vector<std::string>& SL, std::string_view activeName) {
    const int found = Search_Open_Conf(SL, activeName);
    if (found >= 0)
        return found;
    return SL.empty() ? -1 : 0;
}

} // namespace ruz
