#include "app/web/browser_number_format.h"

#include <array>
#include <locale>
#include <string>

namespace larkspin {

namespace {

// In web/page_library.js: writes the group separator, the decimal point, then the group sizes
// from the lowest digits up as digits ("3", or "32" for 12,34,567), as ASCII.
extern "C" void larkspin_read_number_format(char* out, int size);

class BrowserNumpunct final : public std::numpunct<char> {
 public:
  BrowserNumpunct(char separator, char decimalPoint, std::string grouping)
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

}  // namespace

void UseBrowserNumberFormat() {
  std::array<char, 16> text{};
  larkspin_read_number_format(text.data(), static_cast<int>(text.size()));
  const std::string read(text.data());
  if (read.size() < 2) return;
  std::string grouping;
  for (std::size_t i = 2; i < read.size(); ++i) grouping += static_cast<char>(read[i] - '0');
  std::locale::global(
      std::locale(std::locale::classic(), new BrowserNumpunct(read[0], read[1], grouping)));
}

}  // namespace larkspin
