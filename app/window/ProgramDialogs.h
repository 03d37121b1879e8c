#pragma once

namespace ruz {

class TFNew_Project;
class TFOpenConf;
class TFParGen;
class TFAbout;
class TFSoftOptions;
class TFBoot;

// The dialogs the main window opens. Each is built when it is first asked for, in the language in
// use then, and kept until the main window goes: start-up builds the main window alone.
class ProgramDialogs {
public:
    virtual TFNew_Project& newProject() = 0;
    virtual TFOpenConf& openConf() = 0;
    virtual TFAbout& about() = 0;
    virtual TFSoftOptions& softOptions() = 0;
    virtual TFParGen& parGen() = 0;
    virtual TFBoot& boot() = 0;
    // Applies the language in use to the dialogs built so far; the others take it when built.
    virtual void Set_Lang() = 0;

protected:
    ~ProgramDialogs() = default;
};

} // namespace ruz
