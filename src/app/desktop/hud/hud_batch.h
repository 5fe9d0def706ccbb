#pragma once
// The vertices of one HUD frame, in drawing order: four corners per quad, positions in drawable
// pixels (origin bottom left), texture coordinates into the HUD atlas, colours straight (not
// premultiplied) alpha. Clear keeps the capacity, so a running game fills it without allocating.

#include <array>
#include <cstdint>
#include <vector>

#include "app/desktop/hud/atlas_image.h"
#include "platform/core/math.h"
#include "platform/ui/ui_node.h"

namespace larkspin {

struct HudVertex {
  float x = 0.0f;
  float y = 0.0f;
  float u = 0.0f;
  float v = 0.0f;
  std::uint8_t rgba[4] = {0, 0, 0, 0};
};

class HudBatch {
 public:
  // A quad's corners run counter-clockwise from its first: lower left, lower right, upper right,
  // upper left for an upright one. Drawn as these two triangles of them, so that each corner is
  // shaded once where six vertices a quad would shade two of them twice.
  static constexpr std::size_t kQuadCorners = 4;
  static constexpr std::array<std::uint32_t, 6> kQuadTriangles{0, 1, 2, 0, 2, 3};

  void Clear() { vertices_.clear(); }
  void AddQuad(const UiRect& screen, const UvRect& uv, Color color);
  // A quad of `size` about `centre`, turned by `radians` counter-clockwise.
  void AddTurnedQuad(Vec2 centre, Vec2 size, float radians, const UvRect& uv, Color color);
  // A plate whose corners keep their shape: `border` screen pixels on each side come from the
  // outer `uvShare` of the sprite; the middle stretches.
  void AddNineSlice(const UiRect& screen, const UvRect& uv, float uvShare, float border, Color color);

  const std::vector<HudVertex>& Vertices() const { return vertices_; }

 private:
  std::vector<HudVertex> vertices_;
};

}  // namespace larkspin
