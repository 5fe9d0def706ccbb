#pragma once
// The HUD's one texture while it is being made: premultiplied RGBA bytes, rows bottom first
// (as GL reads them), and the rectangles that the glyphs and sprites occupy in it.

#include <cstdint>
#include <vector>

namespace larkspin {

// A rectangle of texels: x0, y0 inclusive, x1, y1 exclusive.
struct TexelRect {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;

  int Width() const { return x1 - x0; }
  int Height() const { return y1 - y0; }
};

// Texture coordinates in [0, 1], u0 v0 at the rectangle's bottom left.
struct UvRect {
  float u0 = 0.0f;
  float v0 = 0.0f;
  float u1 = 0.0f;
  float v1 = 0.0f;
};

struct AtlasImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4

  AtlasImage(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u, 0) {}

  std::uint8_t* Texel(int x, int y) {
    return rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4u;
  }
  UvRect Uv(const TexelRect& r) const {
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    return {static_cast<float>(r.x0) / w, static_cast<float>(r.y0) / h, static_cast<float>(r.x1) / w,
            static_cast<float>(r.y1) / h};
  }
};

}  // namespace larkspin
