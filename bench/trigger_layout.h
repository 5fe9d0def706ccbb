#pragma once
// One seeded shop floor of trigger volumes, laid out once and handed to every detector under
// comparison, so that each finds the pairs of exactly the same boxes and spheres moving exactly
// the same way. Half the volumes slide to and fro; the floor grows with the count so that each
// volume touches a few others whatever the count.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/triggers/trigger_shape.h"

namespace larkspin::bench {

struct LaidOutVolume {
  TriggerShape shape;
  Vec3 home;
  float yawDegrees;
  Vec3 size;     // box: full edge lengths
  float radius;  // sphere
  bool slides;
  Vec3 reach;
  float speed;   // radians of slide phase per second
};

inline constexpr float kTriggerStep = 0.02f;

// A thousand volumes share a 24 m by 16 m floor up to shelf height.
inline std::vector<LaidOutVolume> LayOutTriggerFloor(int count, std::uint64_t seed = 7) {
  const float spread = std::sqrt(static_cast<float>(count) / 1000.0f);
  const float width = 24.0f * spread;
  const float depth = 16.0f * spread;
  Random random(seed);
  std::vector<LaidOutVolume> volumes;
  volumes.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    LaidOutVolume v{};
    v.home = {random.Range(0.0f, width), random.Range(0.0f, 1.2f), random.Range(0.0f, depth)};
    v.yawDegrees = random.Range(0.0f, 360.0f);
    if (i % 2 == 0) {
      v.shape = TriggerShape::Box;
      v.size = {random.Range(0.4f, 0.9f), random.Range(0.3f, 0.6f), random.Range(0.4f, 0.9f)};
    } else {
      v.shape = TriggerShape::Sphere;
      v.radius = random.Range(0.2f, 0.4f);
    }
    v.slides = i % 4 < 2;
    if (v.slides) {
      v.reach = {random.Range(-0.5f, 0.5f), 0.0f, random.Range(-0.5f, 0.5f)};
      v.speed = random.Range(1.0f, 3.0f);
    }
    volumes.push_back(v);
  }
  return volumes;
}

// Where a sliding volume is after `step` physics steps.
inline Vec3 SlidPosition(const LaidOutVolume& v, std::int64_t step) {
  return v.home + v.reach * std::sin(v.speed * kTriggerStep * static_cast<float>(step));
}

}  // namespace larkspin::bench
