#include "app/web/browser_number_format.h"

#include <emscripten/em_js.h>

#include <array>
#include <locale>
#include <string>

namespace larkspin {

namespace {

// Writes three things into `out`: the group separator, the decimal point, then the group sizes
// from the lowest digits up as digits ("3", or "32" for 12,34,567). Separators outside ASCII
// are written as their nearest ASCII look (a thin or no-break space as a space).
EM_JS(void, ReadBrowserNumberFormat, (char* out, int size), {
  const ascii = (text, fallback) => {
    if (/^[\u00a0\u2009\u202f ]$/.test(text)) return ' ';
    if (text === '\u2019') return "'";
    return /^[\x21-\x7e]$/.test(text) ? text : fallback;
  };
  const format = new Intl.NumberFormat(undefined, {useGrouping: true, minimumFractionDigits: 1});
  const parts = format.formatToParts(123456789012.5);
  const find = (type) => (parts.find((part) => part.type === type) || {value: ''}).value;
  const sizes = parts.filter((part) => part.type === 'integer').map((part) => part.value.length);
  const fromLowest = sizes.slice(1).reverse();
  let groups = '';
  if (fromLowest.length > 0) {
    groups += fromLowest[0];
    if (fromLowest.length > 1 && fromLowest[1] !== fromLowest[0]) groups += fromLowest[1];
  }
  stringToUTF8(ascii(find('group'), ',') + ascii(find('decimal'), '.') + groups, out, size);
});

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
  ReadBrowserNumberFormat(text.data(), static_cast<int>(text.size()));
  const std::string read(text.data());
  if (read.size() < 2) return;
  std::string grouping;
  for (std::size_t i = 2; i < read.size(); ++i) grouping += static_cast<char>(read[i] - '0');
  std::locale::global(
      std::locale(std::locale::classic(), new BrowserNumpunct(read[0], read[1], grouping)));
}

}  // namespace larkspin
