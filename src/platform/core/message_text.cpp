/*
 * Builds the quoted text byte by byte, escaping what is not printable.
 */
#include "platform/core/message_text.h"

#include <fmt/format.h>

namespace larkspin {

std::string QuoteForMessage(std::string_view text, std::size_t limit) {
  std::string quoted;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const bool printable = byte >= 0x20 && byte < 0x7f;
    const std::size_t width = printable ? 1 : 4;
    // The whole width is checked first, so no escape is split: at 58 of 60, a newline needs 4 and
    // is cut.
    if (quoted.size() + width > limit) return quoted + "...";
    if (printable) {
      quoted += c;
    } else {
      quoted += fmt::format("\\x{:02x}", byte);
    }
  }
  return quoted;
}

}  // namespace larkspin
