/*
 * Checks how 32-bit integers are written with the digit groups, separator and decimal point of a
 * std::locale, and that formatting allocates nothing. Each case builds its locale from its own
 * punctuation, so the results do not depend on the locales installed on the machine.
 */
#include "economy/locale_number_format.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "heap_allocations.h"
#include "number_punctuation.h"

namespace larkspin {
namespace {

using test::NumberPunctuation;

struct FormatCase {
  const char* name;
  char separator;
  char decimalPoint;
  // Laid out as in std::numpunct: each char is a group size counted from the right, and the last
  // one repeats. With "\3\2", 123456789 splits into 789, then 56, 34 and 12.
  std::string grouping;
  std::int32_t value;
  const char* format;
  const char* text;
};

class LocaleNumberFormatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(LocaleNumberFormatTest, WritesTheNumberAsTheLocaleGroupsIt) {
  const FormatCase& c = GetParam();
  // There is no matching delete, because a std::locale takes over a facet made with the default
  // reference count and frees it with the last locale that uses it.
  const auto* punctuation = new NumberPunctuation(c.separator, c.decimalPoint, c.grouping);
  LocaleNumberFormat format(std::locale(std::locale::classic(), punctuation));
  EXPECT_EQ(format.Format(c.value, c.format), c.text);
}

// CHAR_MAX ends the grouping instead of repeating the 3, so 1234567 gets a single separator:
// 1234,567.
const std::string kStop{'\3', static_cast<char>(CHAR_MAX)};
// Its magnitude, 2147483648, is one more than an int32 can hold, so negating the value in 32 bits
// would overflow.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

INSTANTIATE_TEST_SUITE_P(
    Locales, LocaleNumberFormatTest,
    testing::Values(FormatCase{"English", ',', '.', "\3", 12500, "N0", "12,500"},
                    FormatCase{"EnglishMillions", ',', '.', "\3", 1234567, "N0", "1,234,567"},
                    FormatCase{"EnglishBelowAThousand", ',', '.', "\3", 999, "N0", "999"},
                    FormatCase{"EnglishZero", ',', '.', "\3", 0, "N0", "0"},
                    FormatCase{"EnglishNegative", ',', '.', "\3", -1234567, "N0", "-1,234,567"},
                    FormatCase{"EnglishSmallest", ',', '.', "\3", kMin, "N0", "-2,147,483,648"},
                    FormatCase{"EnglishTwoDecimals", ',', '.', "\3", 12500, "N2", "12,500.00"},
                    FormatCase{"German", '.', ',', "\3", 12500, "N2", "12.500,00"},
                    FormatCase{"IndianGroups", ',', '.', "\3\2", 123456789, "N0", "12,34,56,789"},
                    FormatCase{"GroupingThatStops", ',', '.', kStop, 1234567, "N0", "1234,567"},
                    FormatCase{"NoGrouping", ',', '.', "", 12500, "N0", "12500"},
                    FormatCase{"PlainFormat", ',', '.', "\3", 12500, "D", "12500"}),
    [](const testing::TestParamInfo<FormatCase>& param) { return param.param.name; });

TEST(LocaleNumberFormatOnHeapTest, FormattingTouchesNoHeap) {
  // Built before the count is taken, so that setting up the locale may allocate and only the calls
  // to Format are measured.
  LocaleNumberFormat format(test::English());
  const std::size_t heap = heap::HeapAllocations();
  std::size_t length = 0;
  // The values run from -5,000,000 to 4,996,000, which covers both signs and several lengths and
  // stays within int32. Adding up the sizes gives each result a use.
  for (std::int32_t value = -5000; value < 5000; value += 7) length += format.Format(value * 1000, "N0").size();
  EXPECT_EQ(heap::HeapAllocations(), heap);
  EXPECT_GT(length, 0u);
}

}  // namespace
}  // namespace larkspin
