#pragma once
// Smooth surfaces of revolution about the y axis: spheres, capsules, tubes, a torus.

#include <span>

#include "app/desktop/render/mesh_builder.h"

namespace larkspin {

// A point of the profile: its distance from the axis, its height, and the surface normal in the
// profile's plane (outward component, upward component).
struct LathePoint {
  float radius = 0.0f;
  float y = 0.0f;
  Vec2 normal{1.0f, 0.0f};
};

// Sweeps `profile` around the axis in `slices` steps. The profile runs down the outside of the
// surface (up its inside); an end at radius 0 closes in a single pole vertex. `closedLoop` joins
// the last point back to the first (a torus).
void AddLathe(MeshBuilder& builder, std::span<const LathePoint> profile, int slices,
              bool closedLoop = false, Vec4 paint = kOwnColour);

}  // namespace larkspin
