#pragma once
// Reads a HUD batch back as the quads it was built from, for checks on where things are drawn.

#include <cstdint>
#include <vector>

#include "app/desktop/hud/hud_batch.h"

namespace larkspin::test {

struct DrawnQuad {
  float x0, y0, x1, y1;
  float u0, v0, u1, v1;
  std::uint8_t r, g, b, a;

  Vec2 Centre() const { return {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}; }
  float Width() const { return x1 - x0; }
  float Height() const { return y1 - y0; }
};

inline std::vector<DrawnQuad> QuadsOf(const HudBatch& batch) {
  std::vector<DrawnQuad> quads;
  const auto& v = batch.Vertices();
  for (std::size_t i = 0; i + HudBatch::kQuadCorners <= v.size(); i += HudBatch::kQuadCorners) {
    const HudVertex& lo = v[i];
    const HudVertex& hi = v[i + 2];
    quads.push_back({lo.x, lo.y, hi.x, hi.y, lo.u, lo.v, hi.u, hi.v, lo.rgba[0], lo.rgba[1], lo.rgba[2], lo.rgba[3]});
  }
  return quads;
}

}  // namespace larkspin::test
