#pragma once

#include "app/ActiveConfiguration.h"
#include "app/ProgramPaths.h"
#include "comm/CommSettings.h"
#include "image/BankFile.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/IcmpEcho.h"

#include "StubUpdater.h"
#include "TempDir.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ruz::test {

// Time moves only when the code under test sleeps.
class ScriptedClock final : public TickClock {
public:
    std::uint64_t nowMs() override { return now; }
    void sleepMs(unsigned ms) override { now += ms; }
    std::uint64_t now = 1000;
};

// How one request is answered: a reply of `bytes` at the poll number `atPoll`, or never.
struct Answer {
    std::optional<std::size_t> bytes;
    int atPoll = 1;
};
inline constexpr Answer Silent{};
inline Answer Reply(std::size_t bytes = 1032, int atPoll = 1) {
    return {bytes, atPoll};
}

// Answers each request from a script; past its end the last entry repeats.
class ScriptedEcho final : public EchoClient {
public:
    explicit ScriptedEcho(std::vector<Answer> script = {Silent}) : script_(std::move(script)) {}

    EchoSent send(const std::string& host) override {
        hosts.push_back(host);
        if (refusal != EchoSent::Status::Sent)
            return {refusal, "scripted refusal"};
        current_ = script_[std::min(hosts.size(), script_.size()) - 1];
        pollsOfRequest_ = 0;
        return {};
    }
    std::optional<std::size_t> poll() override {
        ++polls;
        if (onPoll)
            onPoll();
        return ++pollsOfRequest_ >= current_.atPoll ? current_.bytes : std::nullopt;
    }

    std::vector<std::string> hosts; // every request sent
    int polls = 0;
    EchoSent::Status refusal = EchoSent::Status::Sent;
    std::function<void()> onPoll;

private:
    std::vector<Answer> script_;
    Answer current_;
    int pollsOfRequest_ = 0;
};

// An executable /bin/sh script in the folder.
inline std::string WriteScript(const TempDir& dir, const std::string& name, const std::string& body) {
    const std::string path = dir.write(name, "#!/bin/sh\n" + body);
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
}

// A program folder in which an update of PROJECTS/<name> passes every check: the stub updater
// (ending as `stub` asks, see StubUpdater.h), a firmware file, the configuration's ParGen.xml and
// a freshly compiled bank.bin.
inline ProgramPaths ReadyForUpdate(const TempDir& dir, const std::string& name = "Line 3",
                                   const std::string& stub = {}) {
    PlaceStubUpdater(dir.path(), stub);
    dir.write("MASTER/sim40820.sim", "firmware");
    ProgramPaths paths = ProgramFolders(dir.path());
    SetActiveFolder(paths, dir.file("PROJECTS/" + name));
    std::filesystem::create_directories(paths.Active_Conf_Dir + "/bin");
    PosixFileSystem fs;
    BankImage image;
    for (const Result<void>& step : {SaveCommSettings(fs, paths.Conf_File, CommSettings{}),
                                     image.compileBankFile(fs, paths.Active_Conf_Dir)})
        if (!step)
            throw std::runtime_error(step.error());
    return paths;
}

// An updater that notes how it was started and keeps a copy of the job it found beside it.
inline void WriteStubUpdater(const TempDir& programDir) {
    WriteScript(programDir, "Ethernet_Update",
                "here=$(dirname \"$0\")\n"
                "echo \"$#\" > \"$here/updater-arguments\"\n"
                "cp \"$here/Ethernet_Update.xml\" \"$here/job-seen.xml\"\n");
}

} // namespace ruz::test
