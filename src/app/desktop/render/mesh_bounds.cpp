#include "app/desktop/render/mesh_bounds.h"

#include <algorithm>

namespace larkspin {

namespace {

constexpr float kRoundingSlack = 1.001f;

}  // namespace

BoundingSphere BoundOf(const MeshData& mesh) {
  if (mesh.vertices.empty()) return {};
  Vec3 low = mesh.vertices.front().position;
  Vec3 high = low;
  for (const MeshVertex& vertex : mesh.vertices) {
    low = glm::min(low, vertex.position);
    high = glm::max(high, vertex.position);
  }
  BoundingSphere bound{(low + high) * 0.5f, 0.0f};
  for (const MeshVertex& vertex : mesh.vertices) {
    bound.radius = std::max(bound.radius, glm::length(vertex.position - bound.centre));
  }
  // A hair larger, for the rounding of the placement on the way to the screen.
  bound.radius *= kRoundingSlack;
  return bound;
}

MeshBounds::MeshBounds() {
  for (std::size_t kind = 0; kind < kMeshKindCount; ++kind) {
    bounds_[kind] = BoundOf(BuildMesh(static_cast<MeshKind>(kind)));
  }
}

}  // namespace larkspin
