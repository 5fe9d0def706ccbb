/*
 * Paints the HUD's named sprites and records where each one lies in the atlas. A recipe pairs a
 * name with a paint function, which lays its shapes back to front through an IconPainter: the dark
 * outline first where there is one, then fills and highlights. The SpriteSheet constructor walks
 * the recipes in order, gives each the next cell, commits it and stores its texture rectangle,
 * then paints one extra white cell for the plain sprite. Find searches the stored list afterwards.
 * Shape coordinates are shares of the cell, with y up.
 */
#include "app/desktop/hud/sprite_sheet.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "app/desktop/hud/icon_painter.h"

namespace larkspin {

namespace {

using shape::Box;
using shape::Circle;
using shape::Polygon;
using shape::Segment;

const Vec2 kMiddle{0.5f, 0.5f};
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kGold{1.0f, 0.78f, 0.2f, 1.0f};
const Color kDarkGold{0.78f, 0.52f, 0.08f, 1.0f};
const Color kGem{0.55f, 0.85f, 1.0f, 1.0f};

void PaintCashNote(IconPainter& p) {
  const Color dark{0.1f, 0.45f, 0.2f, 1.0f};
  const Color light{0.5f, 0.85f, 0.5f, 1.0f};
  auto body = [](Vec2 q) { return Box(q, kMiddle, {0.44f, 0.27f}, 0.05f); };
  // The outline has to come before the fill: it covers the whole widened shape, not just a rim,
  // and the fill then hides all but the outer 0.03.
  p.Outline(body, 0.03f);
  p.Fill(body, dark);
  p.Fill([](Vec2 q) { return Box(q, kMiddle, {0.37f, 0.2f}, 0.03f); }, light);
  p.Fill([](Vec2 q) { return Circle(q, kMiddle, 0.14f); }, dark);
  p.Fill([](Vec2 q) { return Circle(q, kMiddle, 0.095f); }, Color(0.75f, 0.95f, 0.7f, 1.0f));
  p.Fill([](Vec2 q) { return Circle(q, {0.22f, 0.5f}, 0.04f); }, dark);
  p.Fill([](Vec2 q) { return Circle(q, {0.78f, 0.5f}, 0.04f); }, dark);
}

void PaintCoin(IconPainter& p) {
  auto rim = [](Vec2 q) { return Circle(q, kMiddle, 0.44f); };
  p.Outline(rim, 0.025f);
  p.Fill(rim, kDarkGold);
  p.Fill([](Vec2 q) { return Circle(q, kMiddle, 0.37f); }, kGold);
  // The absolute value of a circle's distance, less a half-width, is a ring: this one runs from
  // radius 0.235 to 0.285.
  p.Fill([](Vec2 q) { return std::abs(Circle(q, kMiddle, 0.26f)) - 0.025f; }, kDarkGold);
  p.Fill([](Vec2 q) { return Circle(q, {0.37f, 0.63f}, 0.06f); }, Color(1.0f, 0.96f, 0.7f, 1.0f));
}

// The minimum of distances joins shapes and the maximum with a negated distance cuts one out. The
// teeth start 0.23 from the middle, inside the body's radius of 0.32, so no gap shows between
// them; the hole of radius 0.13 is cut last.
float GearShape(Vec2 q) {
  float teeth = 1e9f;
  for (int i = 0; i < 8; ++i) {
    const Vec2 turned = shape::Turned(q, kMiddle, 45.0f * static_cast<float>(i));
    teeth = std::min(teeth, Box(turned, {0.5f, 0.83f}, {0.075f, 0.1f}, 0.02f));
  }
  const float body = std::min(Circle(q, kMiddle, 0.32f), teeth);
  return std::max(body, -Circle(q, kMiddle, 0.13f));
}

void PaintGear(IconPainter& p) {
  // Widening the gear also narrows its hole, so a dark rim appears there too, between radius 0.10
  // and 0.13.
  p.Outline(GearShape, 0.03f);
  p.Fill(GearShape, Color(0.94f, 0.95f, 0.97f, 1.0f));
}

void PaintClose(IconPainter& p) {
  auto disc = [](Vec2 q) { return Circle(q, kMiddle, 0.44f); };
  p.Outline(disc, 0.025f);
  p.Fill(disc, Color(0.9f, 0.3f, 0.28f, 1.0f));
  p.Fill([](Vec2 q) { return Segment(q, {0.33f, 0.33f}, {0.67f, 0.67f}, 0.1f); }, kWhite);
  p.Fill([](Vec2 q) { return Segment(q, {0.33f, 0.67f}, {0.67f, 0.33f}, 0.1f); }, kWhite);
}

void PaintSwitch(IconPainter& p, bool on) {
  // A corner radius equal to the half height makes the ends half circles.
  auto pill = [](Vec2 q) { return Box(q, kMiddle, {0.42f, 0.19f}, 0.19f); };
  p.Outline(pill, 0.025f);
  p.Fill(pill, on ? Color(0.3f, 0.8f, 0.38f, 1.0f) : Color(0.55f, 0.57f, 0.6f, 1.0f));
  // The pill spans 0.08 to 0.92 across, so a knob of radius 0.15 at 0.72 ends at 0.87 and leaves a
  // 0.05 margin; 0.28 mirrors it.
  const Vec2 knob{on ? 0.72f : 0.28f, 0.5f};
  p.Fill([&](Vec2 q) { return Circle(q, knob, 0.15f); }, kWhite);
}

void PaintSwitchOn(IconPainter& p) { PaintSwitch(p, true); }
void PaintSwitchOff(IconPainter& p) { PaintSwitch(p, false); }

void PaintDiamond(IconPainter& p) {
  const std::vector<Vec2> outline{{0.3f, 0.8f}, {0.7f, 0.8f}, {0.92f, 0.58f}, {0.5f, 0.12f}, {0.08f, 0.58f}};
  const std::vector<Vec2> crown{{0.3f, 0.8f}, {0.7f, 0.8f}, {0.92f, 0.58f}, {0.08f, 0.58f}};
  const std::vector<Vec2> pavilion{{0.34f, 0.58f}, {0.66f, 0.58f}, {0.5f, 0.12f}};
  p.Outline([&](Vec2 q) { return Polygon(q, outline); }, 0.03f);
  p.Fill([&](Vec2 q) { return Polygon(q, outline); }, kGem);
  // The lighter crown and the darker pavilion lie inside the outline, so the gem colour stays
  // visible only in the lower corners beside the pavilion.
  p.Fill([&](Vec2 q) { return Polygon(q, crown); }, Color(0.82f, 0.95f, 1.0f, 1.0f));
  p.Fill([&](Vec2 q) { return Polygon(q, pavilion); }, Color(0.38f, 0.7f, 0.95f, 1.0f));
}

void PaintRing(IconPainter& p) {
  auto band = [](Vec2 q) { return std::abs(Circle(q, {0.5f, 0.4f}, 0.27f)) - 0.065f; };
  auto stone = [](Vec2 q) { return Circle(q, {0.5f, 0.76f}, 0.12f); };
  p.Outline(band, 0.03f);
  // Both outlines go down before either fill. The stone's edge reaches down to 0.61 and the band
  // up to 0.735, so outlining the stone later would leave a dark arc across the gold.
  p.Outline(stone, 0.03f);
  p.Fill(band, kGold);
  p.Fill([](Vec2 q) { return std::abs(Circle(q, {0.5f, 0.4f}, 0.27f)) - 0.02f; }, kDarkGold);
  p.Fill(stone, kGem);
  p.Fill([](Vec2 q) { return Circle(q, {0.46f, 0.8f}, 0.04f); }, kWhite);
}

void PaintCrown(IconPainter& p) {
  const std::vector<Vec2> outline{{0.17f, 0.24f}, {0.83f, 0.24f}, {0.88f, 0.7f}, {0.68f, 0.48f},
                                  {0.5f, 0.8f},   {0.32f, 0.48f}, {0.12f, 0.7f}};
  auto body = [&](Vec2 q) { return Polygon(q, outline); };
  auto tips = [](Vec2 q) {
    // One distance for three separate circles, so that they are outlined and filled as a single
    // shape.
    return std::min({Circle(q, {0.12f, 0.72f}, 0.055f), Circle(q, {0.5f, 0.82f}, 0.055f), Circle(q, {0.88f, 0.72f}, 0.055f)});
  };
  p.Outline(body, 0.03f);
  p.Outline(tips, 0.03f);
  p.Fill(body, kGold);
  p.Fill([](Vec2 q) { return Box(q, {0.5f, 0.3f}, {0.33f, 0.06f}, 0.01f); }, kDarkGold);
  p.Fill(tips, Color(0.95f, 0.3f, 0.35f, 1.0f));
}

void PaintStone(IconPainter& p) {
  const std::vector<Vec2> outline{{0.2f, 0.3f}, {0.42f, 0.16f}, {0.76f, 0.22f}, {0.88f, 0.5f},
                                  {0.7f, 0.78f}, {0.36f, 0.82f}, {0.14f, 0.6f}};
  auto body = [&](Vec2 q) { return Polygon(q, outline); };
  p.Outline(body, 0.03f);
  p.Fill(body, Color(0.62f, 0.6f, 0.66f, 1.0f));
  const std::vector<Vec2> facet{{0.36f, 0.82f}, {0.7f, 0.78f}, {0.6f, 0.5f}, {0.3f, 0.56f}};
  p.Fill([&](Vec2 q) { return Polygon(q, facet); }, Color(0.8f, 0.79f, 0.84f, 1.0f));
}

// An arrow in a circle: up for a pad that hands items out, down for one that takes them.
void PaintPadArrow(IconPainter& p, bool up, Color disc) {
  auto ring = [](Vec2 q) { return Circle(q, kMiddle, 0.44f); };
  p.Outline(ring, 0.025f);
  p.Fill(ring, disc);
  // The two directions mirror each other about 0.5. The shaft runs 0.03 into the head (up: shaft
  // top 0.51, head base 0.48), so their softened edges leave no seam; move one and the other has
  // to follow.
  const float tip = up ? 0.8f : 0.2f;
  const float base = up ? 0.48f : 0.52f;
  const std::vector<Vec2> head{{0.24f, base}, {0.5f, tip}, {0.76f, base}};
  p.Fill([&](Vec2 q) { return Polygon(q, head); }, kWhite);
  p.Fill([&](Vec2 q) { return Box(q, {0.5f, up ? 0.36f : 0.64f}, {0.09f, 0.15f}, 0.02f); }, kWhite);
}

void PaintPickUp(IconPainter& p) { PaintPadArrow(p, true, Color(0.2f, 0.62f, 0.95f, 1.0f)); }
void PaintDrop(IconPainter& p) { PaintPadArrow(p, false, Color(0.95f, 0.55f, 0.15f, 1.0f)); }

void PaintArrow(IconPainter& p) {
  const std::vector<Vec2> outline{{0.36f, 0.92f}, {0.64f, 0.92f}, {0.64f, 0.5f}, {0.88f, 0.5f},
                                  {0.5f, 0.08f},  {0.12f, 0.5f},  {0.36f, 0.5f}};
  auto body = [&](Vec2 q) { return Polygon(q, outline); };
  p.Outline(body, 0.04f);
  p.Fill(body, Color(1.0f, 0.84f, 0.2f, 1.0f));
  const std::vector<Vec2> shine{{0.42f, 0.88f}, {0.5f, 0.88f}, {0.5f, 0.2f}, {0.24f, 0.52f}, {0.42f, 0.52f}};
  p.Fill([&](Vec2 q) { return Polygon(q, shine); }, Color(1.0f, 0.95f, 0.6f, 1.0f));
}

// A white plate with round corners; the button's has a lip along its bottom edge.
void PaintPlate(IconPainter& p, bool lip) {
  if (lip) {
    p.Fill([](Vec2 q) { return Box(q, kMiddle, {0.48f, 0.48f}, 0.2f); }, Color(0.62f, 0.62f, 0.66f, 1.0f));
    // The white plate's bottom is at 0.08 and the grey one's at 0.02, which leaves a lip 0.06
    // high; their tops meet at 0.98. The lower white corners end at 0.28, within the 0.3 slice
    // share of the recipe, so stretching does not distort them.
    p.Fill([](Vec2 q) { return Box(q, {0.5f, 0.53f}, {0.48f, 0.45f}, 0.2f); }, kWhite);
  } else {
    p.Fill([](Vec2 q) { return Box(q, kMiddle, {0.48f, 0.48f}, 0.2f); }, kWhite);
  }
}

void PaintPanel(IconPainter& p) { PaintPlate(p, false); }
void PaintButton(IconPainter& p) { PaintPlate(p, true); }

void PaintJoystickBase(IconPainter& p) {
  p.Fill([](Vec2 q) { return Circle(q, kMiddle, 0.46f); }, Color(0.1f, 0.1f, 0.12f, 0.3f));
  // The ring lies over the translucent disc, so its alpha builds up to 0.85 + 0.3 * 0.15 = 0.895.
  p.Fill([](Vec2 q) { return std::abs(Circle(q, kMiddle, 0.44f)) - 0.02f; }, Color(1.0f, 1.0f, 1.0f, 0.85f));
}

void PaintJoystickKnob(IconPainter& p) {
  auto knob = [](Vec2 q) { return Circle(q, kMiddle, 0.44f); };
  p.Outline(knob, 0.03f);
  p.Fill(knob, Color(0.96f, 0.96f, 0.98f, 1.0f));
  // Set 0.04 below the middle, the darker disc leaves a light rim 0.18 thick at the top and 0.10
  // at the bottom.
  p.Fill([](Vec2 q) { return Circle(q, {0.5f, 0.46f}, 0.3f); }, Color(0.86f, 0.87f, 0.9f, 1.0f));
}

struct SpriteRecipe {
  std::string_view name;
  void (*paint)(IconPainter&);
  // The part of the cell the sprite shows, in cell units, so that wide sprites keep their shape.
  float x0, y0, x1, y1;
  float sliceShare;
};

// The order decides the cell each sprite gets. The switches show 0.92 by 0.46 of their cell, twice
// as wide as high, which still holds the pill with its outline (0.055 to 0.945 across, 0.285 to
// 0.715 up); a larger pill needs a larger window.
constexpr SpriteRecipe kRecipes[] = {
    {sprite_names::kCashIcon, PaintCashNote, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f},
    {sprite_names::kCoinIcon, PaintCoin, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f},
    {sprite_names::kGearIcon, PaintGear, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f},
    {sprite_names::kCloseIcon, PaintClose, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f},
    {sprite_names::kSwitchOn, PaintSwitchOn, 0.04f, 0.27f, 0.96f, 0.73f, 0.0f},
    {sprite_names::kSwitchOff, PaintSwitchOff, 0.04f, 0.27f, 0.96f, 0.73f, 0.0f},
    {sprite_names::kDiamondIcon, PaintDiamond, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f},
    {sprite_names::kRingIcon, PaintRing, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f},
    {sprite_names::kCrownIcon, PaintCrown, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f},
    {sprite_names::kStoneIcon, PaintStone, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f},
    {sprite_names::kPickUpIcon, PaintPickUp, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f},
    {sprite_names::kDropIcon, PaintDrop, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f},
    {sprite_names::kArrow, PaintArrow, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f},
    {sprite_names::kPanel, PaintPanel, 0.0f, 0.0f, 1.0f, 1.0f, 0.3f},
    {sprite_names::kButton, PaintButton, 0.0f, 0.0f, 1.0f, 1.0f, 0.3f},
    {sprite_names::kJoystickBase, PaintJoystickBase, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f},
    {sprite_names::kJoystickKnob, PaintJoystickKnob, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f},
};

}  // namespace

SpriteSheet::SpriteSheet(AtlasImage& image, TexelRect area) {
  constexpr int cell = kCellTexels;
  // The area must be at least one cell wide, because cellAt divides by this count.
  const int perRow = area.Width() / cell;
  // Every recipe and the plain white cell.
  assert(perRow * (area.Height() / cell) > static_cast<int>(std::size(kRecipes)) && "sprite area too small");

  // Cells fill row by row: with 8 per row, index 9 is column 1 of row 1, 128 texels in from the
  // area's corner on both axes.
  auto cellAt = [&](int index) {
    const int x = area.x0 + (index % perRow) * cell;
    const int y = area.y0 + (index / perRow) * cell;
    return TexelRect{x, y, x + cell, y + cell};
  };
  int index = 0;
  for (const SpriteRecipe& recipe : kRecipes) {
    const TexelRect texels = cellAt(index++);
    IconPainter painter(image, texels);
    recipe.paint(painter);
    painter.Commit();
    const UvRect whole = image.Uv(texels);
    const float du = whole.u1 - whole.u0;
    const float dv = whole.v1 - whole.v0;
    // The recipe's window, given in cell shares, is scaled into the cell's texture rectangle, so a
    // change of atlas size needs no change in the recipes.
    sprites_.push_back({recipe.name,
                        {whole.u0 + du * recipe.x0, whole.v0 + dv * recipe.y0, whole.u0 + du * recipe.x1,
                         whole.v0 + dv * recipe.y1},
                        recipe.sliceShare});
  }

  // The plain sprite samples the middle of a white square that stays clear of its cell's edges,
  // so that neither it nor its neighbours bleed into each other in the scaled-down levels.
  const TexelRect white = cellAt(index);
  // After the loop, index is the first cell no recipe used.
  IconPainter painter(image, white);
  painter.Fill([](Vec2 q) { return Box(q, kMiddle, {0.25f, 0.25f}, 0.0f); }, kWhite);
  painter.Commit();
  const UvRect whole = image.Uv(white);
  const float u = (whole.u0 + whole.u1) * 0.5f;
  const float v = (whole.v0 + whole.v1) * 0.5f;
  // Both corners are the same point, so a quad of any size samples one white spot.
  plain_ = {"", {u, v, u, v}, 0.0f};
}

const Sprite* SpriteSheet::Find(std::string_view name) const {
  for (const Sprite& sprite : sprites_)
    if (sprite.name == name) return &sprite;
  // Callers have to handle null; a found pointer refers into sprites_ and lasts no longer than the
  // sheet.
  return nullptr;
}

}  // namespace larkspin
