/*
 * Checks three text readers: ParseIntegerText for signed 32-bit decimals, ParseByteText for 0 to
 * 255 under a ByteTextRule, and ParseDottedQuad for IPv4 addresses. The first two are table
 * driven, and an expected std::nullopt means the text must be rejected. The dotted-quad test has
 * no expected values of its own. It asks the system's inet_pton about each text and requires the
 * same verdict and, when the text is accepted, the same four bytes.
 */
#include "platform/IntegerText.h"

#include <arpa/inet.h>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace ruz {
namespace {

// One row of the parameterised test: the input text and the value it must give, or std::nullopt
// when it must be rejected.
struct IntegerCase {
    std::string text;
    std::optional<std::int32_t> value;
};

// gtest prints a failing parameter through PrintTo. Quoting the text keeps leading and trailing
// spaces and the empty string visible.
void PrintTo(const IntegerCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

class ParseIntegerTextTest : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(ParseIntegerTextTest, acceptsOnlySignAndDecimalDigitsIn32Bits) {
    EXPECT_EQ(ParseIntegerText(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

// The rows cover each 32-bit limit and one past it, a 20-digit overflow, a bare sign, a doubled
// sign, spaces around or inside the number, and hex, exponent and decimal forms. The minimum is
// written as -2147483647 - 1 so that the expression stays an int.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseIntegerTextTest,
    ::testing::Values(IntegerCase{"0", 0}, IntegerCase{"12", 12}, IntegerCase{"007", 7}, IntegerCase{"+5", 5},
                      IntegerCase{"-5", -5}, IntegerCase{"-0", 0}, IntegerCase{"2147483647", 2147483647},
                      IntegerCase{"-2147483648", -2147483647 - 1}, IntegerCase{"2147483648", std::nullopt},
                      IntegerCase{"-2147483649", std::nullopt},
                      IntegerCase{"99999999999999999999", std::nullopt}, IntegerCase{"", std::nullopt},
                      IntegerCase{"+", std::nullopt}, IntegerCase{"-", std::nullopt},
                      IntegerCase{"+-1", std::nullopt}, IntegerCase{" 1", std::nullopt},
                      IntegerCase{"1 ", std::nullopt}, IntegerCase{"1 2", std::nullopt},
                      IntegerCase{"0x1F", std::nullopt}, IntegerCase{"1e3", std::nullopt},
                      IntegerCase{"1.0", std::nullopt}, IntegerCase{"abc", std::nullopt},
                      IntegerCase{"\xD9\xA3", std::nullopt})); // Arabic-Indic digit three

TEST(ParseByteText, isTheIntegerRuleWithin0To255UnderEachReadersRule) {
    // By the rows below, the default rule rejects any sign but allows leading zeros. For example,
    // "0000000000255" gives 255 and "+1" is rejected.
    constexpr ByteTextRule Plain{};
    // Allowing a sign admits "+1" and "-0" but still rejects "-1", because the result must fit 0
    // to 255.
    constexpr ByteTextRule Signed{.sign = true};
    // Forbidding leading zeros still accepts a lone "0" but rejects "00" and "010".
    constexpr ByteTextRule Strict{.sign = false, .leadingZeros = false};
    const struct {
        const char* text;
        ByteTextRule rule;
        std::optional<std::uint8_t> value;
    } cases[] = {
        {"0", Plain, 0},
        {"255", Plain, 255},
        {"256", Plain, std::nullopt},
        {"007", Plain, 7},
        {"0000000000255", Plain, 255},
        {"", Plain, std::nullopt},
        {" 1", Plain, std::nullopt},
        {"1 ", Plain, std::nullopt},
        {"+1", Plain, std::nullopt},
        {"-0", Plain, std::nullopt},
        {"0x1", Plain, std::nullopt},
        {"99999999999", Plain, std::nullopt},
        {"+1", Signed, 1},
        {"-0", Signed, 0},
        {"-1", Signed, std::nullopt},
        {"+", Signed, std::nullopt},
        {"007", Signed, 7},
        {"0", Strict, 0},
        {"10", Strict, 10},
        {"010", Strict, std::nullopt},
        {"00", Strict, std::nullopt},
        {"+1", Strict, std::nullopt},
    };
    for (const auto& c : cases) {
        // One TEST runs every row, so the trace records which text and which rule flags a failure
        // came from.
        SCOPED_TRACE(std::string("\"") + c.text + "\" sign " + std::to_string(c.rule.sign) + " zeros " +
                     std::to_string(c.rule.leadingZeros));
        EXPECT_EQ(ParseByteText(c.text, c.rule), c.value);
    }
}

// The echo and the job check once asked the system; the rule must read addresses exactly as it does.
TEST(ParseDottedQuad, acceptsWhatTheSystemsAddressReaderAccepts) {
    using namespace std::string_literals;
    for (const std::string& text : std::vector<std::string>{
             "192.168.2.205", "0.0.0.0",    "255.255.255.255", "127.0.0.1",  "1.2.3.256", "01.2.3.4",
             "1.2.3.00",      "1.2.3",      "1.2.3.4.",        ".1.2.3.4",   "1..2.3",    "1.2.3.4.5",
             " 1.2.3.4",      "1.2.3.4 ",   "+1.2.3.4",        "0x7f.0.0.1", "1.2.3.4a",  "",
             "...",           "1.2.3.4\0"s, "999.1.1.1",       "1.2.3.-0"}) {
        SCOPED_TRACE(text);
        in_addr address{};
        const bool accepted =
            text.find('\0') == std::string::npos && ::inet_pton(AF_INET, text.c_str(), &address) == 1;
        const std::optional<std::array<std::uint8_t, 4>> bytes = ParseDottedQuad(text);
        // ASSERT stops the case here so that the bytes are not read when ParseDottedQuad returned
        // nothing.
        ASSERT_EQ(bytes.has_value(), accepted);
        if (accepted) {
            EXPECT_EQ(std::memcmp(bytes->data(), &address.s_addr, 4), 0);
        }
    }
}

} // namespace
} // namespace ruz
