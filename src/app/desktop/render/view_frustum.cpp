#include "app/desktop/render/view_frustum.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace larkspin {

namespace {

// No longer than the most `model` lengthens any direction. Under a turned child of a squashed
// parent the axes are sheared and that is more than the longest axis; the row sums of the axes'
// dot products bound it from above, and equal the longest axis where the axes stand at right
// angles.
float LongestStretch(const Mat4& model) {
  const std::array<Vec3, 3> axes{Vec3(model[0]), Vec3(model[1]), Vec3(model[2])};
  float most = 0.0f;
  for (const Vec3& axis : axes) {
    float sum = 0.0f;
    for (const Vec3& other : axes) sum += std::abs(glm::dot(axis, other));
    most = std::max(most, sum);
  }
  return std::sqrt(most);
}

}  // namespace

ViewFrustum::ViewFrustum(const Mat4& viewProjection) : everything_(false) {
  // A clip-space point is drawn where -w <= x, y, z <= w; each bound is a row of the matrix
  // added to or taken from its last row.
  const Mat4 rows = glm::transpose(viewProjection);
  for (int axis = 0; axis < 3; ++axis) {
    planes_[static_cast<std::size_t>(2 * axis)] = rows[3] + rows[axis];
    planes_[static_cast<std::size_t>(2 * axis + 1)] = rows[3] - rows[axis];
  }
  for (Vec4& plane : planes_) plane /= glm::length(Vec3(plane));
}

bool ViewFrustum::Sees(const BoundingSphere& world) const {
  if (everything_) return true;
  return std::all_of(planes_.begin(), planes_.end(), [&](const Vec4& plane) {
    return glm::dot(Vec3(plane), world.centre) + plane.w >= -world.radius;
  });
}

bool ViewFrustum::Sees(const Mat4& model, const BoundingSphere& local) const {
  if (everything_) return true;
  return Sees({Vec3(model * Vec4(local.centre, 1.0f)), local.radius * LongestStretch(model)});
}

}  // namespace larkspin
