/*
 * Turns upright, turned and nine-slice rectangles into vertices appended to one list, so the order
 * of calls is the order of drawing. Each quad adds its four corners in the same sequence, which
 * the header's triangle indices depend on.
 */
#include "app/desktop/hud/hud_batch.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace larkspin {

namespace {

// Clamping first keeps the result within a byte: 0.5 becomes 128, and 1.5 becomes 255 instead of
// wrapping round.
std::uint8_t Channel(float value) { return static_cast<std::uint8_t>(std::lround(Clamp01(value) * 255.0f)); }

// A quad's colour is packed once for its four corners: the HUD adds hundreds of quads a frame.
using Rgba8 = std::array<std::uint8_t, 4>;
Rgba8 Pack(Color color) { return {Channel(color.x), Channel(color.y), Channel(color.z), Channel(color.w)}; }

}  // namespace

void HudBatch::AddQuad(const UiRect& screen, const UvRect& uv, Color color) {
  const float x0 = screen.x;
  const float y0 = screen.y;
  const float x1 = screen.x + screen.width;
  const float y1 = screen.y + screen.height;
  const Rgba8 rgba = Pack(color);
  auto vertex = [&](float x, float y, float u, float v) {
    vertices_.push_back({x, y, u, v, {rgba[0], rgba[1], rgba[2], rgba[3]}});
  };
  vertex(x0, y0, uv.u0, uv.v0);
  vertex(x1, y0, uv.u1, uv.v0);
  vertex(x1, y1, uv.u1, uv.v1);
  vertex(x0, y1, uv.u0, uv.v1);
}

void HudBatch::AddTurnedQuad(Vec2 centre, Vec2 size, float radians, const UvRect& uv, Color color) {
  // Half the quad's extent along each of its own turned axes; after a quarter turn `across` points
  // up the screen and `up` points left, so the corners still run counter-clockwise.
  const Vec2 across = Vec2(std::cos(radians), std::sin(radians)) * (size.x * 0.5f);
  const Vec2 up = Vec2(-std::sin(radians), std::cos(radians)) * (size.y * 0.5f);
  const Rgba8 rgba = Pack(color);
  auto vertex = [&](Vec2 at, float u, float v) {
    vertices_.push_back({at.x, at.y, u, v, {rgba[0], rgba[1], rgba[2], rgba[3]}});
  };
  const Vec2 c00 = centre - across - up;
  const Vec2 c10 = centre + across - up;
  const Vec2 c11 = centre + across + up;
  const Vec2 c01 = centre - across + up;
  vertex(c00, uv.u0, uv.v0);
  vertex(c10, uv.u1, uv.v0);
  vertex(c11, uv.u1, uv.v1);
  vertex(c01, uv.u0, uv.v1);
}

void HudBatch::AddNineSlice(const UiRect& screen, const UvRect& uv, float uvShare, float border, Color color) {
  // Capped at half the shorter side so that opposite borders never cross: 20 on a 100 by 30 plate
  // becomes 15.
  const float b = std::min({border, screen.width * 0.5f, screen.height * 0.5f});
  const float xs[4] = {screen.x, screen.x + b, screen.x + screen.width - b, screen.x + screen.width};
  const float ys[4] = {screen.y, screen.y + b, screen.y + screen.height - b, screen.y + screen.height};
  // The cuts in the texture ignore that cap, so a small plate shrinks its whole corners: a share
  // of 0.25 over u 0 to 0.5 cuts at 0.125 and 0.375.
  const float du = (uv.u1 - uv.u0) * uvShare;
  const float dv = (uv.v1 - uv.v0) * uvShare;
  const float us[4] = {uv.u0, uv.u0 + du, uv.u1 - du, uv.u1};
  const float vs[4] = {uv.v0, uv.v0 + dv, uv.v1 - dv, uv.v1};
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      const UiRect part{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
      // A capped border leaves no middle row or column, and a zero border leaves only the middle.
      if (part.width <= 0.0f || part.height <= 0.0f) continue;
      AddQuad(part, {us[column], vs[row], us[column + 1], vs[row + 1]}, color);
    }
}

}  // namespace larkspin
