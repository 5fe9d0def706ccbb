#pragma once
// Text taken from a file or the command line, made fit to quote in a message: bytes outside
// printable ASCII are written as \xNN, and anything past `limit` characters is cut with "...",
// so that a binary file or a 10 MB line never floods the terminal.

#include <cstddef>
#include <string>
#include <string_view>

namespace larkspin {

inline constexpr std::size_t kQuotedTextLimit = 60;

std::string QuoteForMessage(std::string_view text, std::size_t limit = kQuotedTextLimit);

}  // namespace larkspin
