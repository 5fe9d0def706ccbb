#pragma once
// The shapes of trigger volumes placed in the world, and the exact test of whether two overlap.
//
// A placed box is oriented: its centre, its three unit axes and its half extents along them. A
// placed sphere is its centre and radius. Shapes that merely touch count as overlapping.

#include <cstdint>

#include <glm/mat3x3.hpp>

#include "platform/core/math.h"

namespace larkspin {

enum class TriggerShape : std::int32_t { Box = 0, Sphere = 1 };

struct PlacedShape {
  TriggerShape kind = TriggerShape::Box;
  Vec3 center{0.0f};
  glm::mat3 axes{1.0f};    // box: its own x, y and z in world space, as columns
  Vec3 halfExtents{0.0f};  // box
  float radius = 0.0f;     // sphere
};

// Half extents of the smallest world-aligned box around `shape`.
Vec3 AlignedHalfExtents(const PlacedShape& shape);

bool Overlap(const PlacedShape& a, const PlacedShape& b);

}  // namespace larkspin
