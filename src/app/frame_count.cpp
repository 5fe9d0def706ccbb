#include "app/frame_count.h"

#include <cmath>

namespace larkspin {

namespace {

// Far above the error of one division, far below the gap to the next whole number for any
// count a run could reach.
constexpr double kRelativeTolerance = 1e-9;
constexpr double kTwoToThe64 = 18446744073709551616.0;

}  // namespace

std::optional<std::uint64_t> FramesToCover(double seconds, double frameTime) {
  const double quotient = seconds / frameTime;
  const double nearest = std::round(quotient);
  const double frames =
      std::abs(quotient - nearest) <= kRelativeTolerance * nearest ? nearest : std::ceil(quotient);
  if (!(frames < kTwoToThe64)) return std::nullopt;
  return static_cast<std::uint64_t>(frames);
}

}  // namespace larkspin
