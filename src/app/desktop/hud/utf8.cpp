/*
 * Decodes UTF-8 strictly: the lead byte sets the length and the smallest value allowed,
 * continuation bytes add six bits each, and the result is checked before the position moves past
 * it.
 */
#include "app/desktop/hud/utf8.h"

namespace larkspin {

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0u) == 0x80u; }

}  // namespace

// `position` must be below text.size(). Example: E2 82 AC starts with 2, becomes 0x82, then
// 0x20AC, and the position moves by 3.
char32_t NextCodepoint(std::string_view text, std::size_t& position) {
  const auto lead = static_cast<unsigned char>(text[position]);
  std::size_t length = 0;
  char32_t codepoint = 0;
  char32_t smallest = 0;
  if (lead < 0x80u) {
    ++position;
    return lead;
  } else if ((lead & 0xE0u) == 0xC0u) {
    length = 2;
    codepoint = lead & 0x1Fu;
    smallest = 0x80;
  } else if ((lead & 0xF0u) == 0xE0u) {
    length = 3;
    codepoint = lead & 0x0Fu;
    smallest = 0x800;
  } else if ((lead & 0xF8u) == 0xF0u) {
    length = 4;
    codepoint = lead & 0x07u;
    smallest = 0x10000;
  } else {
    ++position;
    return kReplacementCharacter;
  }
  if (position + length > text.size()) {
    ++position;
    return kReplacementCharacter;
  }
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[position + i]);
    if (!IsContinuation(byte)) {
      // Skipping only the lead lets the byte that broke the sequence be read afresh, so a plain
      // letter after a cut-off sequence survives.
      ++position;
      return kReplacementCharacter;
    }
    codepoint = (codepoint << 6) | (byte & 0x3Fu);
  }
  // Overlong forms and surrogates are not text.
  if (codepoint < smallest || codepoint > 0x10FFFF || (codepoint >= 0xD800 && codepoint <= 0xDFFF)) {
    ++position;
    return kReplacementCharacter;
  }
  position += length;
  return codepoint;
}

}  // namespace larkspin
