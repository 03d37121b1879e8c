#pragma once

#include <string>

namespace ruz::test {

// A fresh folder under the system's temporary folder, removed with everything in it on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // Path of a name inside the folder.
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    // Writes a file inside the folder (creating missing parent folders) and returns its path.
    std::string write(const std::string& name, const std::string& contents) const;
    // The whole content of a file, or an empty text when it cannot be read.
    static std::string read(const std::string& path);

private:
    std::string path_;
};

} // namespace ruz::test
