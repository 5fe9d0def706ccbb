#pragma once
// A triangle mesh as the renderer uploads it: vertices with their normals and paint, and three
// indices per triangle. Triangles wind so that cross(b - a, c - a) points out of the surface.

#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace larkspin {

struct MeshVertex {
  Vec3 position{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};
  // How the vertex is coloured: rgb tints the object's own colour where `a` is 0 and replaces it
  // where `a` is 1, so one mesh can carry fixed parts (a ring's stone) beside the object's colour.
  Vec4 paint{1.0f, 1.0f, 1.0f, 0.0f};
};

inline constexpr Vec4 kOwnColour{1.0f, 1.0f, 1.0f, 0.0f};

// A fixed colour that ignores the object's own.
constexpr Vec4 FixedPaint(float r, float g, float b) { return {r, g, b, 1.0f}; }
// The object's own colour, darkened or tinted.
constexpr Vec4 TintPaint(float r, float g, float b) { return {r, g, b, 0.0f}; }

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
};

}  // namespace larkspin
