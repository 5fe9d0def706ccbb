#pragma once
// The scene's one source of chance. The engine and every mapping from its bits to numbers are
// our own, so a seed gives the same game on every compiler and platform.

#include <array>
#include <cstdint>

#include "platform/core/math.h"

namespace larkspin {

// Maps 32 random bits to [0, 1] with both ends reachable.
float UnitFloatFromBits(std::uint32_t bits);

class Random {
 public:
  explicit Random(std::uint64_t seed);

  // Restarts the sequence: afterwards the draws match a Random constructed with `seed`.
  void Seed(std::uint64_t seed);

  // a <= n < b, unbiased; a when b <= a.
  int Range(int a, int b);
  // Between a and b with both included, in either order.
  float Range(float a, float b);
  // [0, 1] with both ends included.
  float Value();
  // Uniform over the volume of the unit ball.
  Vec3 InsideUnitSphere();

 private:
  std::uint32_t NextBits();

  // xoshiro128** state.
  std::array<std::uint32_t, 4> state_{};
};

}  // namespace larkspin
