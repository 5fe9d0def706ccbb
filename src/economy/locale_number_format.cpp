#include "economy/locale_number_format.h"

#include <charconv>
#include <climits>
#include <string>

namespace larkspin {

LocaleNumberFormat::LocaleNumberFormat(const std::locale& locale) {
  const auto& punctuation = std::use_facet<std::numpunct<char>>(locale);
  separator_ = punctuation.thousands_sep();
  decimalPoint_ = punctuation.decimal_point();
  // A size of 0 or less, or CHAR_MAX, ends the grouping after the groups before it; otherwise
  // the last group repeats.
  for (const char size : punctuation.grouping()) {
    if (size <= 0 || size == CHAR_MAX) {
      repeatLast_ = false;
      break;
    }
    if (groupCount_ == kMaxGroups) break;
    groups_[groupCount_++] = size;
  }
}

std::string_view LocaleNumberFormat::Format(std::int32_t value, std::string_view format) {
  const bool grouped = !format.empty() && (format[0] == 'N' || format[0] == 'n');
  int decimals = 0;
  if (grouped && format.size() == 2 && format[1] >= '0' && format[1] <= '9') decimals = format[1] - '0';

  char digits[10];
  const std::int64_t wide = value;
  const auto digitsEnd = std::to_chars(digits, digits + sizeof digits, wide < 0 ? -wide : wide).ptr;
  const int digitCount = static_cast<int>(digitsEnd - digits);

  // Written backwards from the last digit, so that groups are counted from the right.
  std::size_t at = text_.size();
  for (int i = 0; i < decimals; ++i) text_[--at] = '0';
  if (decimals > 0) text_[--at] = decimalPoint_;
  bool grouping = grouped && groupCount_ > 0;
  std::size_t group = 0;
  int inGroup = 0;
  for (int i = digitCount - 1; i >= 0; --i) {
    if (grouping && inGroup == groups_[group]) {
      text_[--at] = separator_;
      inGroup = 0;
      if (group + 1 < groupCount_)
        ++group;
      else
        grouping = repeatLast_;
    }
    text_[--at] = digits[i];
    ++inGroup;
  }
  if (value < 0) text_[--at] = '-';
  return {text_.data() + at, text_.size() - at};
}

}  // namespace larkspin
