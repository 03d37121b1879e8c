#pragma once

namespace ruz {

class TFNew_Project;
class TFOpenConf;
class TFParGen;
class TFAbout;
class TFSoftOptions;
class TFBoot;

// The dialogs the main window opens; all are created once at start-up, after the main window.
struct ProgramDialogs {
    TFNew_Project* newProject = nullptr;
    TFOpenConf* openConf = nullptr;
    TFAbout* about = nullptr;
    TFSoftOptions* softOptions = nullptr;
    TFParGen* parGen = nullptr;
    TFBoot* boot = nullptr;
};

} // namespace ruz
