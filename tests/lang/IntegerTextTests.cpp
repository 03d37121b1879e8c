/*
 * Checks that ParseIntegerText accepts only an optional sign followed by ASCII decimal digits
 * whose value fits in 32 bits, and gives no value otherwise. That includes blanks, hex, exponents
 * and non-ASCII digits.
 */
#include "lang/IntegerText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace ruz {
namespace {

struct IntegerCase {
    std::string text;
    std::optional<std::int32_t> value;
};

// Shows the case's text in quotes in test names and failures, so empty and blank inputs stay
// visible.
void PrintTo(const IntegerCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

class ParseIntegerTextTest : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(ParseIntegerTextTest, acceptsOnlySignAndDecimalDigitsIn32Bits) {
    EXPECT_EQ(ParseIntegerText(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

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

} // namespace
} // namespace ruz
