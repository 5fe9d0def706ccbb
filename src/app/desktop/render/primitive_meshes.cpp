// The plain primitives, centred on their origin inside the unit cube.

#include "app/desktop/render/primitive_meshes.h"

#include <cmath>
#include <vector>

#include "app/desktop/render/lathe.h"

namespace larkspin {

namespace {

// Characters are the round things in the shop, 50 to 60 pixels tall on a phone. Every triangle
// costs a software renderer the same to set up however small it is, so each part has as many as
// keep it round at that size: a head (the sphere) 11 pixels across, a body (the capsule) 30, an
// arm or a leg (the limb) 5 to 7.
constexpr int kSphereSlices = 10;
constexpr int kSphereRings = 6;
constexpr int kCapsuleSlices = 10;
constexpr int kCapsuleRings = 6;
constexpr int kLimbSlices = 6;
constexpr int kLimbRings = 4;
// The shop's cylinders (the machines' drums, the bin) are larger on screen.
constexpr int kCylinderSlices = 14;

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
  const std::vector<LathePoint> profile = RoundProfile(0.5f, 0.0f, kSphereRings);
  AddLathe(builder, profile, kSphereSlices);
  return builder.Take();
}

MeshData BuildCylinder() {
  MeshBuilder builder;
  const LathePoint side[] = {{0.5f, 0.5f, {1.0f, 0.0f}}, {0.5f, -0.5f, {1.0f, 0.0f}}};
  AddLathe(builder, side, kCylinderSlices);
  builder.AddFlatPolygon(Circle(0.5f, 0.5f, kCylinderSlices, true));
  builder.AddFlatPolygon(Circle(0.5f, -0.5f, kCylinderSlices, false));
  return builder.Take();
}

MeshData BuildCapsule() {
  MeshBuilder builder;
  const std::vector<LathePoint> profile = RoundProfile(0.25f, 0.25f, kCapsuleRings);
  AddLathe(builder, profile, kCapsuleSlices);
  return builder.Take();
}

MeshData BuildLimb() {
  MeshBuilder builder;
  const std::vector<LathePoint> profile = RoundProfile(0.25f, 0.25f, kLimbRings);
  AddLathe(builder, profile, kLimbSlices);
  return builder.Take();
}

}  // namespace larkspin
