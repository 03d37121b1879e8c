// ruz-flaggen: writes the pictures the program ships, so that none is kept as a binary file.
//   ruz-flaggen flag NAME OUT.bmp   a language's 48 x 48 flag (NAME: English, ..., DefaultFlag)
//   ruz-flaggen mark SIZE OUT.png   the maker's mark, for the about box and the launcher icon
#include "Bmp.h"
#include "Flags.h"
#include "Mark.h"
#include "Png.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr const char* Usage = "usage: ruz-flaggen flag NAME OUT.bmp\n"
                              "       ruz-flaggen mark SIZE OUT.png\n";

bool writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return out.good();
}

std::optional<int> parseSize(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > 1024)
        return std::nullopt;
    return value;
}

} // namespace

int main(int argc, char** argv) {
    using namespace ruz::pictures;
    if (argc != 4) {
        std::fputs(Usage, stderr);
        return 2;
    }
    const std::string_view kind = argv[1];
    const std::string_view what = argv[2];
    const std::string out = argv[3];
    std::string bytes;
    if (kind == "flag") {
        const std::optional<Image> flag = MakeFlag(what);
        if (!flag) {
            std::fprintf(stderr, "ruz-flaggen: no flag is drawn for \"%s\"\n", argv[2]);
            return 2;
        }
        bytes = EncodeBmp24(*flag);
    } else if (kind == "mark") {
        const std::optional<int> size = parseSize(what);
        if (!size) {
            std::fprintf(stderr, "ruz-flaggen: \"%s\" is no size from 1 to 1024\n", argv[2]);
            return 2;
        }
        bytes = EncodePng(MakeMark(*size));
    } else {
        std::fputs(Usage, stderr);
        return 2;
    }
    if (!writeFile(out, bytes)) {
        std::fprintf(stderr, "ruz-flaggen: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
