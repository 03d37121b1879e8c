#pragma once

namespace ruz {

class TFNew_Project;
class TFOpenConf;
class TFParGen;

// The dialogs the main window opens; all are created once at start-up, after the main window.
struct ProgramDialogs {
    TFNew_Project* newProject = nullptr;
    TFOpenConf* openConf = nullptr;
    TFParGen* parGen = nullptr;
};

} // namespace ruz
