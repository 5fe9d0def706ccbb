#pragma once
// Reading UTF-8 one code point at a time, for text the designers and the game write.

#include <cstddef>
#include <string_view>

namespace larkspin {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The code point that starts at `position`, which moves past it. A malformed or truncated
// sequence yields the replacement character and skips one byte, so that drawing never stalls.
char32_t NextCodepoint(std::string_view text, std::size_t& position);

}  // namespace larkspin
