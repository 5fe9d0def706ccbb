#pragma once
// Paints the HUD's sprites in code at start-up. A shape is a signed distance (negative inside)
// over the cell's unit square, y up; each fill is anti-aliased over one texel and laid over what
// the cell already holds. The cell is written into the atlas, premultiplied, by Commit.

#include <vector>

#include "app/desktop/hud/atlas_image.h"
#include "platform/core/math.h"

namespace larkspin {

namespace shape {

float Circle(Vec2 p, Vec2 centre, float radius);
// A rectangle with rounded corners; `half` is half its size.
float Box(Vec2 p, Vec2 centre, Vec2 half, float cornerRadius);
// A stroke of `width` from a to b with round ends.
float Segment(Vec2 p, Vec2 a, Vec2 b, float width);
// A closed polygon, convex or not, corners in order.
float Polygon(Vec2 p, const std::vector<Vec2>& corners);
// `p` seen from a frame turned by `degrees` about `centre`: shapes drawn there appear turned.
Vec2 Turned(Vec2 p, Vec2 centre, float degrees);

}  // namespace shape

class IconPainter {
 public:
  IconPainter(AtlasImage& image, TexelRect cell);

  template <class Shape>
  void Fill(Shape distance, Color color) {
    const float texelsPerUnit = static_cast<float>(cell_.Width());
    for (int y = 0; y < cell_.Height(); ++y)
      for (int x = 0; x < cell_.Width(); ++x) {
        const Vec2 p{(static_cast<float>(x) + 0.5f) / static_cast<float>(cell_.Width()),
                     (static_cast<float>(y) + 0.5f) / static_cast<float>(cell_.Height())};
        const float coverage = Clamp01(0.5f - distance(p) * texelsPerUnit);
        if (coverage > 0.0f) Over(x, y, color, coverage);
      }
  }
  // The shape widened by `width` in a dark edge colour, to lift a light icon off any background.
  template <class Shape>
  void Outline(Shape distance, float width) {
    Fill([&](Vec2 p) { return distance(p) - width; }, kEdge);
  }

  void Commit();

  static constexpr Color kEdge{0.12f, 0.13f, 0.16f, 0.85f};

 private:
  void Over(int x, int y, Color color, float coverage);

  AtlasImage& image_;
  TexelRect cell_;
  std::vector<Vec4> premultiplied_;
};

}  // namespace larkspin
