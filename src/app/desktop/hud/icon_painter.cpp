/*
 * Computes the signed distances that shapes are built from and holds a cell's picture in a float
 * buffer until it is written out. The Fill template asks a shape for its distance at each texel
 * centre and hands covered texels to Over, which blends them into the buffer. Commit rounds the
 * buffer to bytes in the atlas, so it has to follow the last fill.
 */
#include "app/desktop/hud/icon_painter.h"

#include <algorithm>
#include <cmath>

namespace larkspin {

namespace shape {

float Circle(Vec2 p, Vec2 centre, float radius) { return glm::length(p - centre) - radius; }

float Box(Vec2 p, Vec2 centre, Vec2 half, float cornerRadius) {
  // Symmetry folds the point into one quarter; beyond a corner the length counts, inside only the
  // nearer side does.
  const Vec2 q = glm::abs(p - centre) - half + Vec2(cornerRadius);
  return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - cornerRadius;
}

float Segment(Vec2 p, Vec2 a, Vec2 b, float width) {
  const Vec2 ab = b - a;
  // Clamping t to the ends gives the round caps; a and b must differ, since their squared distance
  // divides.
  const float t = Clamp01(glm::dot(p - a, ab) / glm::dot(ab, ab));
  return glm::length(p - (a + ab * t)) - width * 0.5f;
}

float Polygon(Vec2 p, const std::vector<Vec2>& corners) {
  float nearest = 1e9f;
  bool inside = false;
  for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
    const Vec2 a = corners[j];
    const Vec2 b = corners[i];
    const Vec2 ab = b - a;
    const float t = Clamp01(glm::dot(p - a, ab) / glm::dot(ab, ab));
    nearest = std::min(nearest, glm::length(p - (a + ab * t)));
    // Even-odd crossing of a ray towards +x.
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * ab.x) inside = !inside;
  }
  return inside ? -nearest : nearest;
}

Vec2 Turned(Vec2 p, Vec2 centre, float degrees) {
  // The point turns the opposite way, so the shape appears turned by +degrees.
  const float c = std::cos(-degrees * kDegToRad);
  const float s = std::sin(-degrees * kDegToRad);
  const Vec2 d = p - centre;
  return centre + Vec2(c * d.x - s * d.y, s * d.x + c * d.y);
}

}  // namespace shape

IconPainter::IconPainter(AtlasImage& image, TexelRect cell)
    : image_(image), cell_(cell), premultiplied_(static_cast<std::size_t>(cell.Width() * cell.Height()), Vec4(0.0f)) {}

void IconPainter::Over(int x, int y, Color color, float coverage) {
  const float alpha = color.w * coverage;
  Vec4& texel = premultiplied_[static_cast<std::size_t>(y * cell_.Width() + x)];
  // Premultiplied blend: half-covered opaque white over an empty texel gives 0.5 in all four
  // channels.
  texel = Vec4(Vec3(color) * alpha, alpha) + texel * (1.0f - alpha);
}

void IconPainter::Commit() {
  for (int y = 0; y < cell_.Height(); ++y)
    for (int x = 0; x < cell_.Width(); ++x) {
      const Vec4& value = premultiplied_[static_cast<std::size_t>(y * cell_.Width() + x)];
      std::uint8_t* texel = image_.Texel(cell_.x0 + x, cell_.y0 + y);
      for (int c = 0; c < 4; ++c)
        texel[c] = static_cast<std::uint8_t>(std::lround(Clamp01(value[c]) * 255.0f));
    }
}

}  // namespace larkspin
