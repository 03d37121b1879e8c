#include "update/UComon.h"

#include <gtest/gtest.h>

#include <array>

namespace ruz {
namespace {

TEST(SplitIpAddress, acceptsFourTrimmedBytesAndRejectsEverythingElse) {
    struct Case {
        std::string text;
        bool valid;
        std::array<std::string, 4> parts; // checked only for valid texts
    };
    const Case cases[] = {
        {"192.168.2.205", true, {"192", "168", "2", "205"}},
        {" 10 . 0 .\t1 . 7 \r\n", true, {"10", "0", "1", "7"}},
        {"0.0.0.0", true, {"0", "0", "0", "0"}},
        {"255.255.255.255", true, {"255", "255", "255", "255"}},
        {"007.1.1.1", true, {"007", "1", "1", "1"}},
        {"192.168.2", false, {}},
        {"192.168.2.256", false, {}},
        {"192.168..205", false, {}},
        {"1.2.3.4.5", false, {}},
        {"-1.2.3.4", false, {}},
        {"+1.2.3.4", false, {}},
        {"a.b.c.d", false, {}},
        {"1.2.3.4x", false, {}},
        {"99999999999.1.1.1", false, {}},
        {"", false, {}},
        {"192168002205", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::array<std::string, 4> parts;
        EXPECT_EQ(SplitIpAddress(c.text, parts[0], parts[1], parts[2], parts[3]), c.valid);
        if (c.valid) {
            EXPECT_EQ(parts, c.parts);
        }
    }
}

} // namespace
} // namespace ruz
