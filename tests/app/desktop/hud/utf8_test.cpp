/*
 * Decodes byte strings with NextCodepoint and checks that valid UTF-8 gives its code points and
 * bad input gives replacement characters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/desktop/hud/utf8.h"

namespace larkspin {
namespace {

std::u32string Decode(std::string_view text) {
  std::u32string out;
  // NextCodepoint moves i on itself; it must advance on bad bytes too, or this loop would never
  // end.
  for (std::size_t i = 0; i < text.size();) out.push_back(NextCodepoint(text, i));
  return out;
}

struct Utf8Case {
  const char* what;
  std::string bytes;
  std::u32string expected;
};

TEST(Utf8Test, DecodesTextAndReplacesWhatIsNotText) {
  constexpr char32_t R = kReplacementCharacter;
  // A rejected sequence is replaced byte by byte: the surrogate's ED A0 80 gives three R, not one.
  const std::vector<Utf8Case> cases = {
      {"ascii", "v 1.4", U"v 1.4"},
      {"latin-1 letters", "\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"},
      {"three bytes", "\xE2\x82\xAC" "5", U"\u20AC5"},
      {"four bytes", "\xF0\x9F\x92\x8E", U"\U0001F48E"},
      {"truncated at the end", "ab\xC3", {U'a', U'b', R}},
      {"lone continuation", "\x80x", {R, U'x'}},
      {"lead without continuation", "\xC3x", {R, U'x'}},
      {"overlong slash", "\xC0\xAF", {R, R}},
      {"surrogate", "\xED\xA0\x80", {R, R, R}},
      {"beyond unicode", "\xF4\x90\x80\x80", {R, R, R, R}},
  };
  for (const Utf8Case& c : cases) EXPECT_EQ(Decode(c.bytes), c.expected) << c.what;
}

}  // namespace
}  // namespace larkspin
