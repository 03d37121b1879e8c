// The libFuzzer entry; RUZ_FUZZ_ENTRY names the function of FuzzEntries.h this fuzzer drives.
#include "fuzz/FuzzEntries.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ruz::fuzz::RUZ_FUZZ_ENTRY({reinterpret_cast<const char*>(data), size});
    return 0;
}
