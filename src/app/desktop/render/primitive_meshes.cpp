// The plain primitives, centred on their origin inside the unit cube.

#include "app/desktop/render/primitive_meshes.h"

#include <cmath>
#include <vector>

#include "app/desktop/render/lathe.h"

namespace larkspin {

namespace {

constexpr int kRoundSlices = 14;

// A sphere-like profile from the top pole to the bottom pole: `rings` steps of latitude, the
// upper half lifted by `stretch` and the lower half lowered by it (a capsule's straight middle).
std::vector<LathePoint> RoundProfile(float radius, float stretch, int rings) {
  std::vector<LathePoint> profile;
  for (int j = 0; j <= rings; ++j) {
    const float latitude = kPi * 0.5f - kPi * static_cast<float>(j) / static_cast<float>(rings);
    const float c = std::cos(latitude);
    const float s = std::sin(latitude);
    const float shift = j * 2 < rings ? stretch : (j * 2 > rings ? -stretch : 0.0f);
    const bool pole = j == 0 || j == rings;
    profile.push_back({pole ? 0.0f : radius * c, radius * s + shift, {c, s}});
    // The equator of a stretched profile is doubled so the straight part has its own band.
    if (j * 2 == rings && stretch > 0.0f) {
      profile.back().y = stretch;
      profile.push_back({radius, -stretch, {1.0f, 0.0f}});
    }
  }
  return profile;
}

// The points of a regular polygon around the y axis at height y, counter-clockwise seen from
// above when `upward`, so that the face's normal points up.
std::vector<Vec3> Circle(float radius, float y, int sides, bool upward) {
  std::vector<Vec3> corners;
  for (int i = 0; i < sides; ++i) {
    const int step = upward ? i : sides - i;
    const float angle = 2.0f * kPi * static_cast<float>(step) / static_cast<float>(sides);
    corners.push_back({radius * std::sin(angle), y, radius * std::cos(angle)});
  }
  return corners;
}

}  // namespace

MeshData BuildBox() {
  MeshBuilder builder;
  const float h = 0.5f;
  // Each face's corners go around its outward normal.
  builder.AddFlatPolygon({{h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}});      // +x
  builder.AddFlatPolygon({{-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}});  // -x
  builder.AddFlatPolygon({{-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}});      // +y
  builder.AddFlatPolygon({{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}});  // -y
  builder.AddFlatPolygon({{-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}});      // +z
  builder.AddFlatPolygon({{-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}});  // -z
  return builder.Take();
}

MeshData BuildSphere() {
  MeshBuilder builder;
  const std::vector<LathePoint> profile = RoundProfile(0.5f, 0.0f, 8);
  AddLathe(builder, profile, kRoundSlices);
  return builder.Take();
}

MeshData BuildCylinder() {
  MeshBuilder builder;
  const LathePoint side[] = {{0.5f, 0.5f, {1.0f, 0.0f}}, {0.5f, -0.5f, {1.0f, 0.0f}}};
  AddLathe(builder, side, kRoundSlices);
  builder.AddFlatPolygon(Circle(0.5f, 0.5f, kRoundSlices, true));
  builder.AddFlatPolygon(Circle(0.5f, -0.5f, kRoundSlices, false));
  return builder.Take();
}

MeshData BuildCapsule() {
  MeshBuilder builder;
  const std::vector<LathePoint> profile = RoundProfile(0.25f, 0.25f, 8);
  AddLathe(builder, profile, kRoundSlices);
  return builder.Take();
}

}  // namespace larkspin
