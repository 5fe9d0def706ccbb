/*
 * Collects vertices and indices in one growing mesh. Flat polygons append corners of their own
 * under a single normal, while the vertex and triangle calls let a caller share vertices by index.
 * Moving the mesh changes vertices only, so the indices stay valid.
 */
#include "app/desktop/render/mesh_builder.h"

#include <algorithm>
#include <limits>

namespace larkspin {

void MeshBuilder::AddFlatPolygon(std::span<const Vec3> corners, Vec4 paint) {
  if (corners.size() < 3) return;
  // Newell's normal: robust for any planar polygon, even with a nearly collinear first corner.
  Vec3 normal{0.0f};
  for (std::size_t i = 0; i < corners.size(); ++i) {
    // Each cross product adds a part of the polygon's area vector, so the sum points along the
    // normal whichever corner comes first.
    normal += glm::cross(corners[i], corners[(i + 1) % corners.size()]);
  }
  normal = glm::normalize(normal);
  const std::uint32_t first = VertexCount();
  for (const Vec3& corner : corners) AddVertex(corner, normal, paint);
  // Fans out from the first corner, which needs a convex outline: five corners give 0-1-2, 0-2-3
  // and 0-3-4.
  for (std::uint32_t i = 1; i + 1 < corners.size(); ++i) AddTriangle(first, first + i, first + i + 1);
}

std::uint32_t MeshBuilder::AddVertex(Vec3 position, Vec3 normal, Vec4 paint) {
  mesh_.vertices.push_back({position, normal, paint});
  return VertexCount() - 1;
}

void MeshBuilder::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

void MeshBuilder::AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  AddTriangle(a, b, c);
  AddTriangle(a, c, d);
}

void MeshBuilder::Transform(std::uint32_t firstVertex, const Mat4& transform) {
  // The 3x3 part leaves out the translation, which must not bend a normal.
  const glm::mat3 rotation(transform);
  for (std::size_t i = firstVertex; i < mesh_.vertices.size(); ++i) {
    MeshVertex& vertex = mesh_.vertices[i];
    vertex.position = Vec3(transform * Vec4(vertex.position, 1.0f));
    vertex.normal = glm::normalize(rotation * vertex.normal);
  }
}

void MeshBuilder::RestOnFloor() {
  float lowest = std::numeric_limits<float>::max();
  for (const MeshVertex& vertex : mesh_.vertices) lowest = std::min(lowest, vertex.position.y);
  for (MeshVertex& vertex : mesh_.vertices) vertex.position.y -= lowest;
}

}  // namespace larkspin
