#pragma once
// A part of the floor the autoplay's planner keeps the player's centre out of: a box footprint
// grown by a clearance all round, with rounded corners. For a solid the clearance is the
// capsule's radius; for a volume the player should not wander into, the half width of the
// player's own volume.

#include "platform/core/math.h"
#include "platform/triggers/solid_box.h"
#include "platform/triggers/trigger_shape.h"

namespace larkspin {

struct FloorArea {
  BoxFootprint footprint;
  float clearance = 0.0f;
};

// The floor under a trigger volume's shape, grown by `clearance`.
FloorArea AreaUnder(const PlacedShape& shape, float clearance);

// How far `point` lies outside the footprint's rectangle on the floor; 0 inside it.
float DistanceOutside(const BoxFootprint& footprint, Vec2 point);

inline bool Covers(const FloorArea& area, Vec2 point) {
  return DistanceOutside(area.footprint, point) < area.clearance;
}

}  // namespace larkspin
