#pragma once
// Decimal numbers as the command line and input scripts write them: an optional '-', digits
// with an optional '.' (at least one digit in all), an optional exponent ("e-3"); nothing before
// or after, no '+' in front, no "inf", "nan" or hexadecimal. The value is the nearest double,
// whatever the program's locale says about decimal points. Both the native and the web build
// read numbers here: the web build's standard library has no floating-point from_chars.

#include <optional>
#include <string_view>

namespace larkspin {

std::optional<double> ParseDecimal(std::string_view text);

}  // namespace larkspin
