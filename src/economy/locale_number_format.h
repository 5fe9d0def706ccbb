#pragma once
// Whole numbers as the "N" formats show them: "N0" is the number with the locale's group
// separator and grouping and no decimals ("12,500" in English); "N2" adds two zero decimals after
// the locale's decimal point. Any other format shows plain digits. The locale is read once, when
// the formatter is made (by default the program's locale, which the front end takes from the
// device), and the text is written into the formatter's own buffer, so a counter refreshed every
// frame does not touch the heap.

#include <array>
#include <cstdint>
#include <locale>
#include <string_view>

namespace larkspin {

class LocaleNumberFormat {
 public:
  explicit LocaleNumberFormat(const std::locale& locale = std::locale());

  // Valid until the next call.
  std::string_view Format(std::int32_t value, std::string_view format);

 private:
  static constexpr std::size_t kMaxGroups = 8;

  char separator_ = ',';
  char decimalPoint_ = '.';
  // Group sizes from the lowest digits up. None: no grouping.
  std::array<int, kMaxGroups> groups_{};
  std::size_t groupCount_ = 0;
  bool repeatLast_ = true;
  // Ten digits, a separator between every two in the worst case, a sign, nine decimals.
  std::array<char, 40> text_{};
};

}  // namespace larkspin
