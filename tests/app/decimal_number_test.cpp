// Decimal numbers from the command line and input scripts: what reads, what does not, and the
// same nearest double whatever the program's locale.

#include "app/decimal_number.h"

#include <gtest/gtest.h>

#include <locale>
#include <optional>
#include <string_view>

namespace larkspin {
namespace {

struct Case {
  std::string_view text;
  std::optional<double> value;
};

constexpr Case kCases[] = {
    {"600", 600.0},
    {"0.5", 0.5},
    {"-1", -1.0},
    {"-0.25", -0.25},
    {".5", 0.5},
    {"5.", 5.0},
    {"1e3", 1000.0},
    {"2.5E-2", 0.025},
    {"1e+2", 100.0},
    {"0.016666666666666666", 0.016666666666666666},
    {"0.1", 0.1},
    {"", std::nullopt},
    {"-", std::nullopt},
    {".", std::nullopt},
    {"+1", std::nullopt},
    {" 1", std::nullopt},
    {"1 ", std::nullopt},
    {"1,5", std::nullopt},
    {"1e", std::nullopt},
    {"1e-", std::nullopt},
    {"e5", std::nullopt},
    {"0x10", std::nullopt},
    {"inf", std::nullopt},
    {"nan", std::nullopt},
    {"1e400", std::nullopt},
    {"--1", std::nullopt},
    {"1.2.3", std::nullopt},
};

TEST(DecimalNumberTest, ReadsPlainDecimalsAndNothingElse) {
  for (const Case& c : kCases) {
    EXPECT_EQ(ParseDecimal(c.text), c.value) << "'" << c.text << "'";
  }
}

// A locale with a decimal comma, as a player's desktop may set for the whole program.
struct CommaPoint : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

TEST(DecimalNumberTest, ThePlayersLocaleDoesNotChangeTheDecimalPoint) {
  const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
  EXPECT_EQ(ParseDecimal("0.75"), 0.75);
  EXPECT_EQ(ParseDecimal("0,75"), std::nullopt);
  std::locale::global(before);
}

}  // namespace
}  // namespace larkspin
