#include "app/desktop/render/item_meshes.h"

#include <array>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "app/desktop/render/lathe.h"
#include "app/desktop/render/mesh_builder.h"

namespace larkspin {

namespace {

constexpr Vec4 kGemPaint = FixedPaint(0.8f, 0.95f, 1.0f);
constexpr Vec4 kRubyPaint = FixedPaint(0.85f, 0.1f, 0.2f);

Vec3 OnCircle(float radius, float y, float angle) {
  return {radius * std::sin(angle), y, radius * std::cos(angle)};
}

float Step(int i, int sides) { return 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides); }

// A small double pyramid (a gem) around `centre`, its tips along y.
void AddGem(MeshBuilder& builder, Vec3 centre, float width, float height, Vec4 paint) {
  const int sides = 4;
  const Vec3 top = centre + Vec3(0.0f, height * 0.5f, 0.0f);
  const Vec3 bottom = centre - Vec3(0.0f, height * 0.5f, 0.0f);
  for (int i = 0; i < sides; ++i) {
    const Vec3 a = centre + OnCircle(width * 0.5f, 0.0f, Step(i, sides));
    const Vec3 b = centre + OnCircle(width * 0.5f, 0.0f, Step(i + 1, sides));
    builder.AddFlatPolygon({top, a, b}, paint);
    builder.AddFlatPolygon({bottom, b, a}, paint);
  }
}

}  // namespace

// An icosahedron with each corner pushed in or out by a fixed amount, squashed a little: the
// faces stay flat triangles, which gives the rock its facets.
MeshData BuildStone() {
  const float g = (1.0f + std::sqrt(5.0f)) * 0.5f;
  std::array<Vec3, 12> corners = {{{0, 1, g},  {0, -1, g},  {0, 1, -g}, {0, -1, -g},
                                   {1, g, 0},  {-1, g, 0},  {1, -g, 0}, {-1, -g, 0},
                                   {g, 0, 1},  {g, 0, -1},  {-g, 0, 1}, {-g, 0, -1}}};
  // The faces are the triples of mutual neighbours (edge length 2), wound outwards.
  std::vector<std::array<int, 3>> faces;
  const auto neighbours = [&](int a, int b) {
    return std::abs(glm::length(corners[a] - corners[b]) - 2.0f) < 1e-3f;
  };
  for (int a = 0; a < 12; ++a)
    for (int b = a + 1; b < 12; ++b)
      for (int c = b + 1; c < 12; ++c) {
        if (!neighbours(a, b) || !neighbours(b, c) || !neighbours(a, c)) continue;
        const Vec3 normal = glm::cross(corners[b] - corners[a], corners[c] - corners[a]);
        const bool outward = glm::dot(normal, corners[a] + corners[b] + corners[c]) > 0.0f;
        faces.push_back(outward ? std::array<int, 3>{a, b, c} : std::array<int, 3>{a, c, b});
      }
  constexpr std::array<float, 12> kBumps = {1.08f, 0.9f,  1.0f,  0.86f, 1.12f, 0.95f,
                                            0.88f, 1.05f, 0.93f, 1.1f,  0.97f, 0.84f};
  const Vec3 size{0.17f, 0.12f, 0.15f};
  for (std::size_t i = 0; i < corners.size(); ++i) {
    corners[i] = glm::normalize(corners[i]) * kBumps[i] * size;
  }
  MeshBuilder builder;
  for (const auto& face : faces) {
    builder.AddFlatPolygon({corners[face[0]], corners[face[1]], corners[face[2]]});
  }
  builder.RestOnFloor();
  return builder.Take();
}

// Eight-sided: a flat table on top, the crown's facets down to the wide girdle, and the
// pavilion's facets down to the point it stands on.
MeshData BuildDiamond() {
  const int sides = 8;
  const float tableRadius = 0.085f;
  const float girdleRadius = 0.15f;
  const float tableY = 0.25f;
  const float girdleY = 0.17f;
  MeshBuilder builder;
  std::vector<Vec3> table;
  for (int i = 0; i < sides; ++i) table.push_back(OnCircle(tableRadius, tableY, Step(i, sides)));
  builder.AddFlatPolygon(table);
  const Vec3 point{0.0f, 0.0f, 0.0f};
  for (int i = 0; i < sides; ++i) {
    const Vec3 tableA = OnCircle(tableRadius, tableY, Step(i, sides));
    const Vec3 tableB = OnCircle(tableRadius, tableY, Step(i + 1, sides));
    const Vec3 girdleA = OnCircle(girdleRadius, girdleY, Step(i, sides));
    const Vec3 girdleB = OnCircle(girdleRadius, girdleY, Step(i + 1, sides));
    builder.AddFlatPolygon({tableA, girdleA, girdleB, tableB});
    builder.AddFlatPolygon({girdleA, point, girdleB});
  }
  return builder.Take();
}

// A torus standing upright (facing along z) with a gem set on top.
MeshData BuildRing() {
  const float bandRadius = 0.075f;
  const float tubeRadius = 0.02f;
  const int tubeSides = 6;
  std::vector<LathePoint> tube;
  for (int k = 0; k < tubeSides; ++k) {
    // Down the outside first, as a lathe profile runs.
    const float angle = -Step(k, tubeSides);
    tube.push_back({bandRadius + tubeRadius * std::cos(angle), tubeRadius * std::sin(angle),
                    {std::cos(angle), std::sin(angle)}});
  }
  MeshBuilder builder;
  AddLathe(builder, tube, 14, true);
  const float centreY = bandRadius + tubeRadius;
  builder.Transform(0, glm::translate(Mat4(1.0f), {0.0f, centreY, 0.0f}) *
                           glm::rotate(Mat4(1.0f), kPi * 0.5f, kRight));
  AddGem(builder, {0.0f, centreY + bandRadius + tubeRadius + 0.025f, 0.0f}, 0.07f, 0.07f,
         kGemPaint);
  return builder.Take();
}

// A band with a wall of some thickness, five points rising from it and a ruby on each tip.
MeshData BuildCrown() {
  const int sides = 10;
  const float outer = 0.14f;
  const float inner = 0.115f;
  const float bandHeight = 0.09f;
  const float pointHeight = 0.19f;
  MeshBuilder builder;
  // A point stands on every other segment in place of the band's top there.
  const auto pointed = [](int segment) { return segment % 2 == 0; };
  for (int i = 0; i < sides; ++i) {
    const float a = Step(i, sides);
    const float b = Step(i + 1, sides);
    const Vec3 outerTopA = OnCircle(outer, bandHeight, a), outerTopB = OnCircle(outer, bandHeight, b);
    const Vec3 outerLowA = OnCircle(outer, 0.0f, a), outerLowB = OnCircle(outer, 0.0f, b);
    const Vec3 innerTopA = OnCircle(inner, bandHeight, a), innerTopB = OnCircle(inner, bandHeight, b);
    const Vec3 innerLowA = OnCircle(inner, 0.0f, a), innerLowB = OnCircle(inner, 0.0f, b);
    builder.AddFlatPolygon({outerTopA, outerLowA, outerLowB, outerTopB});
    builder.AddFlatPolygon({innerTopA, innerTopB, innerLowB, innerLowA});
    if (!pointed(i)) builder.AddFlatPolygon({outerTopA, outerTopB, innerTopB, innerTopA});
    builder.AddFlatPolygon({outerLowA, innerLowA, innerLowB, outerLowB});
  }
  for (int i = 0; i < sides; ++i) {
    if (!pointed(i)) continue;
    const float a = Step(i, sides);
    const float b = Step(i + 1, sides);
    const float mid = (a + b) * 0.5f;
    const Vec3 tip = OnCircle((outer + inner) * 0.5f, pointHeight, mid);
    const Vec3 outerA = OnCircle(outer, bandHeight, a), outerB = OnCircle(outer, bandHeight, b);
    const Vec3 innerA = OnCircle(inner, bandHeight, a), innerB = OnCircle(inner, bandHeight, b);
    builder.AddFlatPolygon({tip, outerA, outerB});
    builder.AddFlatPolygon({tip, outerB, innerB});
    builder.AddFlatPolygon({tip, innerB, innerA});
    builder.AddFlatPolygon({tip, innerA, outerA});
    AddGem(builder, tip, 0.035f, 0.04f, kRubyPaint);
  }
  return builder.Take();
}

// A bill lying flat, its long side along x, with a darker band across the middle. The long
// sides are cut where the band is, so that every edge is shared by two faces.
MeshData BuildNote() {
  const float xs[] = {-0.15f, -0.035f, 0.035f, 0.15f};
  const float halfDepth = 0.08f;
  const float height = 0.03f;
  constexpr Vec4 kBand = TintPaint(0.7f, 0.7f, 0.7f);
  MeshBuilder builder;
  for (int i = 0; i < 3; ++i) {
    const float x0 = xs[i];
    const float x1 = xs[i + 1];
    const Vec4 paint = i == 1 ? kBand : kOwnColour;
    builder.AddFlatPolygon({{x0, height, -halfDepth}, {x0, height, halfDepth}, {x1, height, halfDepth},
                            {x1, height, -halfDepth}},
                           paint);
    builder.AddFlatPolygon({{x0, 0.0f, -halfDepth}, {x1, 0.0f, -halfDepth}, {x1, 0.0f, halfDepth},
                            {x0, 0.0f, halfDepth}},
                           paint);
    builder.AddFlatPolygon({{x0, 0.0f, halfDepth}, {x1, 0.0f, halfDepth}, {x1, height, halfDepth},
                            {x0, height, halfDepth}},
                           paint);
    builder.AddFlatPolygon({{x0, 0.0f, -halfDepth}, {x0, height, -halfDepth},
                            {x1, height, -halfDepth}, {x1, 0.0f, -halfDepth}},
                           paint);
  }
  const float left = xs[0];
  const float right = xs[3];
  builder.AddFlatPolygon({{right, 0.0f, -halfDepth}, {right, height, -halfDepth},
                          {right, height, halfDepth}, {right, 0.0f, halfDepth}});
  builder.AddFlatPolygon({{left, 0.0f, -halfDepth}, {left, 0.0f, halfDepth},
                          {left, height, halfDepth}, {left, height, -halfDepth}});
  return builder.Take();
}

}  // namespace larkspin
