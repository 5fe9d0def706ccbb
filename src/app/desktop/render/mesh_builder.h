#pragma once
// Assembles a mesh from faces. Flat faces get their own vertices with the face's normal, which
// gives the low-poly look; smooth surfaces share vertices with normals of their own.

#include <cstdint>
#include <initializer_list>
#include <span>

#include "app/desktop/render/mesh_data.h"

namespace larkspin {

class MeshBuilder {
 public:
  // A convex planar polygon, corners in order around its outward normal.
  void AddFlatPolygon(std::span<const Vec3> corners, Vec4 paint = kOwnColour);
  void AddFlatPolygon(std::initializer_list<Vec3> corners, Vec4 paint = kOwnColour) {
    AddFlatPolygon(std::span<const Vec3>(corners.begin(), corners.size()), paint);
  }

  std::uint32_t AddVertex(Vec3 position, Vec3 normal, Vec4 paint = kOwnColour);
  void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  // Two triangles a-b-c and a-c-d.
  void AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
  std::uint32_t VertexCount() const { return static_cast<std::uint32_t>(mesh_.vertices.size()); }

  // Moves every vertex from `firstVertex` on by `transform` (normals follow, for rigid motions
  // and uniform scale).
  void Transform(std::uint32_t firstVertex, const Mat4& transform);
  // Shifts the whole mesh up or down so that its lowest point is at y = 0.
  void RestOnFloor();

  MeshData Take() { return std::move(mesh_); }

 private:
  MeshData mesh_;
};

}  // namespace larkspin
