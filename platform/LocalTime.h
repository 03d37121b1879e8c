#pragma once

#include <ctime>
#include <string>

namespace ruz {

// The moment in local time, ISO 8601 to the second with the offset from UTC:
// "2025-03-01T14:05:09+01:00".
std::string LocalIsoTime(std::time_t when);

} // namespace ruz
