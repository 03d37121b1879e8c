#pragma once

#include <string>

namespace ruz {

// The identity texts every window shows; fixed for the whole run.
struct ProgramIdentity {
    std::string Title;
    std::string SW_Code;
    std::string SW_Desc;
};

inline ProgramIdentity MakeProgramIdentity() {
    return {"Norvanet - Configurator KT40820 - RS232 / RS422 ", "KT40820", "RS232 / RS422 - Converter"};
}

} // namespace ruz
