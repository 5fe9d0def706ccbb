// Box against box is the separating-axis test: two convex boxes are apart exactly when their
// projections are disjoint on one of fifteen axes, the three face normals of each and the nine
// cross products of an edge of one with an edge of the other. Everything is worked out in the
// first box's frame, where its axes are the unit vectors, so each projection is a few products
// of the rotation between the boxes. Box against sphere compares the radius with the distance
// from the sphere's centre to the closest point of the box.
#include "platform/triggers/trigger_shape.h"

#include <cmath>

namespace larkspin {

namespace {

// Keeps nearly parallel edges from producing a near-zero cross product axis that rounding turns
// into a false separation; such an axis never separates more than a face axis does.
constexpr float kParallelSlack = 1e-6f;

bool BoxesOverlap(const PlacedShape& a, const PlacedShape& b) {
  float r[3][3];      // b's axis j in a's frame, component i
  float absR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      r[i][j] = glm::dot(a.axes[i], b.axes[j]);
      absR[i][j] = std::abs(r[i][j]) + kParallelSlack;
    }
  const Vec3 offset = b.center - a.center;
  const float t[3] = {glm::dot(offset, a.axes[0]), glm::dot(offset, a.axes[1]),
                      glm::dot(offset, a.axes[2])};
  const Vec3& ha = a.halfExtents;
  const Vec3& hb = b.halfExtents;

  for (int i = 0; i < 3; ++i) {
    const float rb = hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2];
    if (std::abs(t[i]) > ha[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j];
    const float distance = std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]);
    if (distance > ra + hb[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      const float ra = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
      const float rb = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
      const float distance = std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
      if (distance > ra + rb) return false;
    }
  }
  return true;
}

bool BoxSphereOverlap(const PlacedShape& box, const PlacedShape& sphere) {
  const Vec3 offset = sphere.center - box.center;
  const Vec3 local = glm::transpose(box.axes) * offset;
  const Vec3 closest = glm::clamp(local, -box.halfExtents, box.halfExtents);
  const Vec3 gap = local - closest;
  return glm::dot(gap, gap) <= sphere.radius * sphere.radius;
}

bool SpheresOverlap(const PlacedShape& a, const PlacedShape& b) {
  const Vec3 offset = b.center - a.center;
  const float reach = a.radius + b.radius;
  return glm::dot(offset, offset) <= reach * reach;
}

}  // namespace

Vec3 AlignedHalfExtents(const PlacedShape& shape) {
  if (shape.kind == TriggerShape::Sphere) return Vec3(shape.radius);
  const glm::mat3 absAxes(glm::abs(shape.axes[0]), glm::abs(shape.axes[1]),
                          glm::abs(shape.axes[2]));
  return absAxes * shape.halfExtents;
}

bool Overlap(const PlacedShape& a, const PlacedShape& b) {
  const bool aIsBox = a.kind == TriggerShape::Box;
  const bool bIsBox = b.kind == TriggerShape::Box;
  if (aIsBox && bIsBox) return BoxesOverlap(a, b);
  if (aIsBox) return BoxSphereOverlap(a, b);
  if (bIsBox) return BoxSphereOverlap(b, a);
  return SpheresOverlap(a, b);
}

}  // namespace larkspin
