#pragma once
// What the camera can see: the six planes of a view-projection's clip volume in world space, and
// a test of a bounding sphere against them. A sphere that lies wholly outside one plane cannot
// put a pixel on the screen; any other may, so a test that says "seen" is never wrong about a
// thing that shows.

#include <array>

#include "platform/core/math.h"

namespace larkspin {

struct BoundingSphere {
  Vec3 centre{0.0f};
  float radius = 0.0f;
};

class ViewFrustum {
 public:
  // Sees everything: a scene drawn with no camera to cull by.
  ViewFrustum() = default;
  explicit ViewFrustum(const Mat4& viewProjection);

  bool Sees(const BoundingSphere& world) const;
  // `local` placed by `model`, grown by at least the most the model stretches any direction, so
  // that a squashed, turned, sheared or mirrored placement stays inside it.
  bool Sees(const Mat4& model, const BoundingSphere& local) const;

 private:
  // Each plane as (normal, offset): a point p is inside where dot(normal, p) + offset >= 0, with
  // the normal of unit length so that the sum is a distance.
  std::array<Vec4, 6> planes_{};
  bool everything_ = true;
};

}  // namespace larkspin
