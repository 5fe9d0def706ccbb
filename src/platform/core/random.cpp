#include "platform/core/random.h"

#include <algorithm>

namespace larkspin {

namespace {

// splitmix64 spreads any seed, even 0 or 1, into a well-mixed, never all-zero engine state.
std::uint64_t SplitMix64(std::uint64_t& counter) {
  std::uint64_t z = (counter += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::uint32_t RotateLeft(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

float UnitFloatFromBits(std::uint32_t bits) {
  // A float holds 24 bits exactly; dividing by the largest 24-bit number puts 1 in reach.
  constexpr float kLargest24Bit = 16777215.0f;
  return static_cast<float>(bits >> 8) / kLargest24Bit;
}

Random::Random(std::uint64_t seed) { Seed(seed); }

void Random::Seed(std::uint64_t seed) {
  const std::uint64_t first = SplitMix64(seed);
  const std::uint64_t second = SplitMix64(seed);
  state_ = {static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(first >> 32),
            static_cast<std::uint32_t>(second), static_cast<std::uint32_t>(second >> 32)};
}

std::uint32_t Random::NextBits() {
  const std::uint32_t result = RotateLeft(state_[1] * 5u, 7) * 9u;
  const std::uint32_t shifted = state_[1] << 9;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= shifted;
  state_[3] = RotateLeft(state_[3], 11);
  return result;
}

int Random::Range(int a, int b) {
  if (b <= a) return a;
  // The width of any int range fits 32 unsigned bits.
  const auto width = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a);
  // Lemire's multiply-shift; redrawing the few low products that would favour some results.
  std::uint64_t product = std::uint64_t{NextBits()} * width;
  if (static_cast<std::uint32_t>(product) < width) {
    const std::uint32_t threshold = (0u - width) % width;
    while (static_cast<std::uint32_t>(product) < threshold) {
      product = std::uint64_t{NextBits()} * width;
    }
  }
  return static_cast<int>(a + static_cast<std::int64_t>(product >> 32));
}

float Random::Range(float a, float b) {
  const float t = Value();
  // This blend lands exactly on a at 0 and on b at 1; rounding between may step just outside.
  const float blended = (1.0f - t) * a + t * b;
  return std::clamp(blended, std::min(a, b), std::max(a, b));
}

float Random::Value() { return UnitFloatFromBits(NextBits()); }

Vec3 Random::InsideUnitSphere() {
  // Rejection from the enclosing cube, of which the ball fills a little over half.
  while (true) {
    // Braces fix the order of the three draws.
    const Vec3 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (glm::dot(point, point) <= 1.0f) return point;
  }
}

}  // namespace larkspin
