/*
 * Builds the common setup for dialog tests: a temporary program folder with an empty PROJECTS,
 * plus the default language table and a program identity in one ProgramState. make() builds the
 * Dialog on that state and on the services from TestServices. The tests then add, activate and
 * list configuration folders directly on disk and compare the result with what the dialog did.
 */
#pragma once

#include "app/ActiveConfiguration.h"
#include "app/ProgramState.h"
#include "gui/Services.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Process.h"

#include "RecordingShell.h"
#include "ScriptedMessageBoxes.h"
#include "TempDir.h"
#include "TestServices.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace ruz::test {

// A program folder with PROJECTS, the built-in texts and one dialog of type Dialog.
template <class Dialog> struct DialogFixture : TestServices {
    TempDir dir;
    ProgramState state;
    // Owned here; a second make() replaces the first dialog and destroys it.
    std::unique_ptr<Dialog> dialog;

    DialogFixture() {
        LoadDefaultLanguage(state.languageTable);
        state.identity = MakeProgramIdentity();
        state.paths.Projects_Dir = dir.file("PROJECTS");
        // Only PROJECTS itself is created. Each test adds its configurations with addProject.
        std::filesystem::create_directory(state.paths.Projects_Dir);
    }

    Dialog& make() {
        dialog = std::make_unique<Dialog>(state, services());
        return *dialog;
    }

    std::string project(const std::string& name) const { return JoinPath(state.paths.Projects_Dir, name); }
    void addProject(const std::string& name) const { std::filesystem::create_directories(project(name)); }
    void activate(const std::string& name) { ActivateConfiguration(state.paths, state.settings, name); }
    // Lists every entry of PROJECTS by bare file name, files and hidden ones included, so a
    // comparison sees anything a dialog created or left behind.
    std::set<std::string> projects() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(state.paths.Projects_Dir))
            names.insert(entry.path().filename().string());
        return names;
    }
    // Every slot of a window's block gets the text "T<slot>", so each control shows where it reads.
    void markSlots(int first, int last) {
        std::map<int, std::string> marked;
        // For markSlots(100, 102) the map is {100: "T100", 101: "T101", 102: "T102"}.
        for (int slot = first; slot <= last; ++slot)
            marked[slot] = "T" + std::to_string(slot);
        ApplyLanguageTexts(state.languageTable, marked);
    }
};

} // namespace ruz::test
