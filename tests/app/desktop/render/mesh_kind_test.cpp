// Every mesh the renderer draws is a closed surface, wound outwards, with normals that agree with
// its faces; the primitives sit in the unit cube around their origin and the items rest on it.

#include "app/desktop/render/mesh_kind.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "catalog/game_components.h"
#include "catalog/game_shapes.h"

namespace larkspin {
namespace {

constexpr const char* kNames[] = {"Box",     "Sphere", "Cylinder", "Capsule", "Limb",
                                  "Stone",   "Diamond", "Ring",    "Crown",   "Note"};

// Vertices at the same place are one point of the surface, whatever their normals.
using Point = std::tuple<long, long, long>;
Point Weld(Vec3 p) {
  constexpr float kGrid = 1e4f;
  return {std::lround(p.x * kGrid), std::lround(p.y * kGrid), std::lround(p.z * kGrid)};
}

Vec3 FaceNormal(const MeshData& mesh, std::size_t triangle) {
  const Vec3 a = mesh.vertices[mesh.indices[triangle * 3]].position;
  const Vec3 b = mesh.vertices[mesh.indices[triangle * 3 + 1]].position;
  const Vec3 c = mesh.vertices[mesh.indices[triangle * 3 + 2]].position;
  return glm::cross(b - a, c - a);
}

class MeshKindTest : public testing::TestWithParam<MeshKind> {};

TEST_P(MeshKindTest, IsClosedWithEveryEdgeSharedByTwoFacesRunningOppositeWays) {
  const MeshData mesh = BuildMesh(GetParam());
  ASSERT_FALSE(mesh.indices.empty());
  ASSERT_EQ(mesh.indices.size() % 3, 0u);
  // A closed, consistently wound surface uses each directed edge once and its reverse once.
  std::map<std::pair<Point, Point>, int> edges;
  for (std::size_t t = 0; t < mesh.indices.size() / 3; ++t) {
    for (int corner = 0; corner < 3; ++corner) {
      const Point from = Weld(mesh.vertices[mesh.indices[t * 3 + corner]].position);
      const Point to = Weld(mesh.vertices[mesh.indices[t * 3 + (corner + 1) % 3]].position);
      ASSERT_NE(from, to) << "triangle " << t << " has an edge of no length";
      ++edges[{from, to}];
    }
  }
  for (const auto& [edge, count] : edges) {
    EXPECT_EQ(count, 1) << "an edge is used twice the same way";
    const auto reverse = edges.find({edge.second, edge.first});
    EXPECT_TRUE(reverse != edges.end() && reverse->second == 1) << "an edge borders a hole";
  }
}

TEST_P(MeshKindTest, WindsOutwardsWithUnitNormalsOnTheFrontSideOfEachFace) {
  const MeshData mesh = BuildMesh(GetParam());
  double volume = 0.0;
  for (std::size_t t = 0; t < mesh.indices.size() / 3; ++t) {
    const Vec3 face = FaceNormal(mesh, t);
    ASSERT_GT(glm::length(face), 1e-9f) << "triangle " << t << " has no area";
    for (int corner = 0; corner < 3; ++corner) {
      const MeshVertex& vertex = mesh.vertices[mesh.indices[t * 3 + corner]];
      EXPECT_NEAR(glm::length(vertex.normal), 1.0f, 1e-4f);
      EXPECT_GT(glm::dot(vertex.normal, face), 0.0f) << "triangle " << t << " faces its normal away";
    }
    const Vec3 a = mesh.vertices[mesh.indices[t * 3]].position;
    const Vec3 b = mesh.vertices[mesh.indices[t * 3 + 1]].position;
    const Vec3 c = mesh.vertices[mesh.indices[t * 3 + 2]].position;
    volume += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  // Outward winding encloses a positive volume; inside-out would be negative.
  EXPECT_GT(volume, 0.0);
}

TEST_P(MeshKindTest, PrimitivesFillTheUnitCubeAroundTheirOriginAndItemsRestOnIt) {
  const MeshData mesh = BuildMesh(GetParam());
  Vec3 low(1e9f), high(-1e9f);
  for (const MeshVertex& vertex : mesh.vertices) {
    low = glm::min(low, vertex.position);
    high = glm::max(high, vertex.position);
  }
  const bool primitive = GetParam() <= MeshKind::Limb;
  if (primitive) {
    EXPECT_NEAR(low.y, -0.5f, 1e-5f);
    EXPECT_NEAR(high.y, 0.5f, 1e-5f);
    EXPECT_LE(glm::max(high.x, high.z), 0.5f + 1e-5f);
    EXPECT_GE(glm::min(low.x, low.z), -0.5f - 1e-5f);
  } else {
    // Stacks set items on one another by their origins: each one's bottom is there, and none is
    // bigger than a stack step allows.
    EXPECT_NEAR(low.y, 0.0f, 1e-5f);
    EXPECT_LE(high.y, 0.32f);
    EXPECT_LE(glm::max(high.x - low.x, high.z - low.z), 0.36f);
  }
}

INSTANTIATE_TEST_SUITE_P(AllKinds, MeshKindTest,
                         testing::Values(MeshKind::Box, MeshKind::Sphere, MeshKind::Cylinder,
                                         MeshKind::Capsule, MeshKind::Limb, MeshKind::Stone, MeshKind::Diamond,
                                         MeshKind::Ring, MeshKind::Crown, MeshKind::Note),
                         [](const testing::TestParamInfo<MeshKind>& kind) {
                           return std::string(kNames[static_cast<int>(kind.param)]);
                         });

TEST(MeshKindOfTest, EveryShapeButTheCharacterHasItsOwnMeshAndTheLimbIsTheCharactersAlone) {
  RegisterGameComponents();  // names the game's models
  std::map<MeshKind, PrimitiveShape> seen;
  for (const auto& entry : EnumNames<PrimitiveShape>::Entries()) {
    const std::optional<MeshKind> kind = MeshKindOf(entry.value);
    if (entry.value == GameShape::Character) {
      EXPECT_FALSE(kind.has_value());
      continue;
    }
    ASSERT_TRUE(kind.has_value()) << entry.name;
    EXPECT_NE(*kind, MeshKind::Limb) << entry.name;
    EXPECT_TRUE(seen.emplace(*kind, entry.value).second) << entry.name << " shares a mesh";
  }
  EXPECT_EQ(seen.size() + 1, kMeshKindCount);
}

}  // namespace
}  // namespace larkspin
