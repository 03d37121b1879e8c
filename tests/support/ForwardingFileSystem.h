/*
 * Gives test doubles a FileSystem that passes each call unchanged to an owned inner FileSystem, a
 * PosixFileSystem by default. A double overrides only the calls it alters and inherits the rest.
 * The inner file system lives as long as the wrapper and is reached only through inner_.
 */
#pragma once

#include "platform/FileSystem.h"

#include <memory>
#include <utility>

namespace ruz::test {

// Hands every call to another file system, the real disk unless told otherwise. A test double
// derives from it and overrides only the calls it changes.
class ForwardingFileSystem : public FileSystem {
public:
    explicit ForwardingFileSystem(std::unique_ptr<FileSystem> inner = std::make_unique<PosixFileSystem>())
        : inner_(std::move(inner)) {}

    bool exists(const std::string& path) const override { return inner_->exists(path); }
    bool isDirectory(const std::string& path) const override { return inner_->isDirectory(path); }
    bool isFile(const std::string& path) const override { return inner_->isFile(path); }
    Result<void> createDirectory(const std::string& path) override { return inner_->createDirectory(path); }
    Result<void> createDirectories(const std::string& path) override {
        return inner_->createDirectories(path);
    }
    Result<std::vector<DirEntry>> listDirectory(const std::string& path) const override {
        return inner_->listDirectory(path);
    }
    // Default arguments of virtual functions are chosen by the static type at the call site. This
    // repeats DefaultReadLimit so calls made through this type read with that limit.
    Result<std::string> readFile(const std::string& path,
                                 std::size_t limit = DefaultReadLimit) const override {
        return inner_->readFile(path, limit);
    }
    Result<void> replaceFile(const std::string& path, std::string_view contents) override {
        return inner_->replaceFile(path, contents);
    }
    Result<void> renameFile(const std::string& from, const std::string& to) override {
        return inner_->renameFile(from, to);
    }

private:
    std::unique_ptr<FileSystem> inner_;
};

} // namespace ruz::test
