#pragma once
// Money is counted in 32-bit integers. A sum past either end stops at that end instead of
// wrapping, so a huge payout cannot turn a balance negative.

#include <cstdint>
#include <limits>

namespace larkspin {

inline std::int32_t SaturatingSum(std::int32_t value, std::int64_t change) {
  using Limits = std::numeric_limits<std::int32_t>;
  const std::int64_t sum = static_cast<std::int64_t>(value) + change;
  if (sum > Limits::max()) return Limits::max();
  if (sum < Limits::min()) return Limits::min();
  return static_cast<std::int32_t>(sum);
}

}  // namespace larkspin
