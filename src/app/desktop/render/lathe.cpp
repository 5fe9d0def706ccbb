/*
 * Sweeps a profile into a surface in two passes: first the vertices of each profile point, then
 * the triangles joining each point to the next. Neighbouring faces share vertices, so the normals
 * blend across them and the surface shades smoothly. The start index noted for each point in the
 * first pass is what the second uses to find its vertices.
 */
#include "app/desktop/render/lathe.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace larkspin {

namespace {

// Angle 0 lies on +z and grows towards +x.
Vec3 Around(float radius, float y, float angle) {
  return {radius * std::sin(angle), y, radius * std::cos(angle)};
}

}  // namespace

void AddLathe(MeshBuilder& builder, std::span<const LathePoint> profile, int slices,
              bool closedLoop, Vec4 paint) {
  const auto count = static_cast<std::uint32_t>(profile.size());
  const auto ring = static_cast<std::uint32_t>(slices);
  // First vertex of each profile point: one for a pole, `slices` for a ring.
  std::vector<std::uint32_t> firsts(count);
  for (std::uint32_t k = 0; k < count; ++k) {
    const LathePoint& point = profile[k];
    firsts[k] = builder.VertexCount();
    // The comparison is exact, so a pole's radius has to be given as 0 and not as a tiny cosine.
    if (point.radius == 0.0f) {
      builder.AddVertex({0.0f, point.y, 0.0f}, {0.0f, point.normal.y, 0.0f}, paint);
      continue;
    }
    for (std::uint32_t i = 0; i < ring; ++i) {
      const float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(slices);
      const Vec3 normal = Around(point.normal.x, point.normal.y, angle);
      builder.AddVertex(Around(point.radius, point.y, angle), glm::normalize(normal), paint);
    }
  }
  // Six points make six bands when closed, the last joining point 5 to point 0, and five when
  // open.
  const std::uint32_t bands = closedLoop ? count : count - 1;
  for (std::uint32_t k = 0; k < bands; ++k) {
    const std::uint32_t upper = k;
    const std::uint32_t lower = (k + 1) % count;
    const bool upperPole = profile[upper].radius == 0.0f;
    const bool lowerPole = profile[lower].radius == 0.0f;
    for (std::uint32_t i = 0; i < ring; ++i) {
      const std::uint32_t next = (i + 1) % ring;
      if (upperPole) {
        builder.AddTriangle(firsts[upper], firsts[lower] + i, firsts[lower] + next);
      } else if (lowerPole) {
        // Next comes before i here, the reverse of the upper pole's order, so that the triangle
        // still winds outwards.
        builder.AddTriangle(firsts[lower], firsts[upper] + next, firsts[upper] + i);
      } else {
        builder.AddQuad(firsts[upper] + i, firsts[lower] + i, firsts[lower] + next,
                        firsts[upper] + next);
      }
    }
  }
}

}  // namespace larkspin
