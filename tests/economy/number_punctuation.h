#pragma once
// Locales made in code, so that formatting tests do not depend on what the machine has
// installed: a separator, a decimal point and a grouping, as a country would have them.

#include <locale>
#include <string>

namespace larkspin::test {

class NumberPunctuation : public std::numpunct<char> {
 public:
  NumberPunctuation(char separator, char decimalPoint, std::string grouping)
      : separator_(separator), decimalPoint_(decimalPoint), grouping_(std::move(grouping)) {}

 protected:
  char do_thousands_sep() const override { return separator_; }
  char do_decimal_point() const override { return decimalPoint_; }
  std::string do_grouping() const override { return grouping_; }

 private:
  char separator_;
  char decimalPoint_;
  std::string grouping_;
};

inline std::locale English() { return std::locale(std::locale::classic(), new NumberPunctuation(',', '.', "\3")); }

// Makes `locale` the program's locale while it lives.
class ProgramLocale {
 public:
  explicit ProgramLocale(const std::locale& locale) : previous_(std::locale::global(locale)) {}
  ~ProgramLocale() { std::locale::global(previous_); }
  ProgramLocale(const ProgramLocale&) = delete;
  ProgramLocale& operator=(const ProgramLocale&) = delete;

 private:
  std::locale previous_;
};

}  // namespace larkspin::test
