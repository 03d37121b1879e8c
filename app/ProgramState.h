#pragma once

#include "app/ProgramIdentity.h"
#include "app/ProgramPaths.h"
#include "app/ProgramSettings.h"
#include "lang/LanguageTable.h"

namespace ruz {

// The process-wide values every window reads. One instance lives for the whole run.
struct ProgramState {
    LanguageTable languageTable;
    ProgramPaths paths;
    ProgramSettings settings;
    ProgramIdentity identity;
};

} // namespace ruz
