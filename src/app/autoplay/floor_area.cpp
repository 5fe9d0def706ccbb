/*
 * Turns trigger shapes into rectangles on the floor with a clearance, and measures how far a point
 * lies outside such a rectangle.
 */
#include "app/autoplay/floor_area.h"

namespace larkspin {

namespace {

// An axis that points almost straight up has no direction on the floor; the fallback avoids
// dividing by a length near 0.
Vec2 FloorAxis(Vec3 axis, Vec2 fallback) {
  const Vec2 flat{axis.x, axis.z};
  const float length = glm::length(flat);
  return length > 1e-6f ? flat / length : fallback;
}

}  // namespace

FloorArea AreaUnder(const PlacedShape& shape, float clearance) {
  FloorArea area;
  area.footprint.center = {shape.center.x, shape.center.z};
  area.footprint.bottom = shape.center.y - (shape.kind == TriggerShape::Box ? shape.halfExtents.y : shape.radius);
  area.footprint.top = shape.center.y + (shape.kind == TriggerShape::Box ? shape.halfExtents.y : shape.radius);
  if (shape.kind == TriggerShape::Box) {
    area.footprint.axisX = FloorAxis(shape.axes[0], {1.0f, 0.0f});
    area.footprint.axisZ = FloorAxis(shape.axes[2], {0.0f, 1.0f});
    area.footprint.halfExtents = {shape.halfExtents.x, shape.halfExtents.z};
    area.clearance = clearance;
  } else {
    // A sphere's floor is its circle: a point grown by the radius.
    area.clearance = clearance + shape.radius;
  }
  return area;
}

float DistanceOutside(const BoxFootprint& footprint, Vec2 point) {
  const Vec2 offset = point - footprint.center;
  const Vec2 local{glm::dot(offset, footprint.axisX), glm::dot(offset, footprint.axisZ)};
  // Negative where the point lies between two sides; clamping that to 0 leaves the distance to the
  // nearest edge or corner. Half extents of 2 and 1 with a local point of (5, 5) give (3, 4), so
  // 5.
  const Vec2 outside = glm::abs(local) - footprint.halfExtents;
  return glm::length(glm::max(outside, Vec2(0.0f)));
}

}  // namespace larkspin
