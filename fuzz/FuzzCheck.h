#pragma once

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace ruz::fuzz {

// A broken property is a finding like a crash: the fuzzers abort so that libFuzzer keeps the input;
// the regression tests, built with RUZ_FUZZ_CHECK_THROWS, get an exception that names the case.
inline void Check(bool holds, const char* property, const char* file, int line) {
    if (holds)
        return;
    const std::string message =
        std::string(file) + ":" + std::to_string(line) + ": property does not hold: " + property;
#ifdef RUZ_FUZZ_CHECK_THROWS
    throw std::logic_error(message);
#else
    std::fprintf(stderr, "%s\n", message.c_str());
    std::abort();
#endif
}

} // namespace ruz::fuzz

#define RUZ_FUZZ_CHECK(property)                                                                             \
    ::ruz::fuzz::Check(static_cast<bool>(property), #property, __FILE__, __LINE__)
