#include "platform/LocalTime.h"

#include <array>

namespace ruz {

std::string LocalIsoTime(std::time_t when) {
    std::tm local{};
    if (::localtime_r(&when, &local) == nullptr)
        return {};
    std::array<char, 40> text{};
    const std::size_t length = std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%S%z", &local);
    std::string iso(text.data(), length);
    // strftime writes the offset as +hhmm; ISO 8601's extended form wants +hh:mm.
    if (iso.size() >= 5)
        iso.insert(iso.size() - 2, ":");
    return iso;
}

} // namespace ruz
