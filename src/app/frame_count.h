#pragma once
// How many fixed frames a headless run steps.

#include <cstdint>
#include <optional>

namespace larkspin {

// The fewest frames of `frameTime` that cover `seconds` (both positive): ceil(seconds /
// frameTime), except that a quotient a rounding error away from a whole number counts as that
// number, so 3 s at 0.3 s is 10 frames, not 11. None when the count does not fit in 64 bits.
std::optional<std::uint64_t> FramesToCover(double seconds, double frameTime);

}  // namespace larkspin
