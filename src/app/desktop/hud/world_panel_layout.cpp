#include "app/desktop/hud/world_panel_layout.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

namespace larkspin {

namespace {

void KeepInside(UiRect& rect, const UiRect& area) {
  rect.x = std::clamp(rect.x, area.x, std::max(area.x, area.x + area.width - rect.width));
  rect.y = std::clamp(rect.y, area.y, std::max(area.y, area.y + area.height - rect.height));
  // Too tall for the area: its top stays on screen, where its first line is.
  if (rect.height > area.height) rect.y = area.y + area.height - rect.height;
}

// The first shown panel before `count`, or of `taken`, that `rect` covers; none, null.
const UiRect* FirstCovered(std::span<const UiRect> rects, std::span<const std::uint8_t> shown, std::size_t count,
                           std::span<const UiRect> taken, const UiRect& rect) {
  for (const UiRect& other : taken)
    if (Overlap(other, rect)) return &other;
  for (std::size_t i = 0; i < count; ++i)
    if ((shown.empty() || shown[i]) && Overlap(rects[i], rect)) return &rects[i];
  return nullptr;
}

// Moves `rects[i]` clear of what comes before it, below each panel it covers, or above where
// there is no room below; with `nearer`, whichever of the two stays nearer its place. Answers
// whether it ended clear.
bool Place(std::span<UiRect> rects, std::span<const std::uint8_t> shown, std::size_t i,
           std::span<const UiRect> taken, const UiRect& area, float gap, bool nearer) {
  UiRect& rect = rects[i];
  const float home = rect.y;
  std::optional<bool> upward;
  KeepInside(rect, area);
  // Each move clears one panel; a handful of moves settles even a crowded queue. A panel that
  // finds no free place ends where its last move put it, still inside the area.
  for (std::size_t moves = 0; moves <= i + taken.size(); ++moves) {
    const UiRect* covered = FirstCovered(rects, shown, i, taken, rect);
    if (!covered) return true;
    UiRect below = rect;
    below.y = covered->y - gap - rect.height;
    UiRect above = rect;
    above.y = covered->y + covered->height + gap;
    const bool roomBelow = below.y >= area.y;
    const bool roomAbove = above.y + above.height <= area.y + area.height;
    // The first move picks the side; later ones keep to it, so that a panel between two others
    // does not go back and forth between them.
    if (!upward) upward = nearer && roomAbove && std::abs(above.y - home) < std::abs(below.y - home);
    const bool up = (*upward && roomAbove) || !roomBelow;
    rect = up ? above : below;
    KeepInside(rect, area);
  }
  return FirstCovered(rects, shown, i, taken, rect) == nullptr;
}

}  // namespace

bool Overlap(const UiRect& a, const UiRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

void LayOutWorldPanels(std::span<UiRect> rects, const UiRect& area, float gap) {
  for (std::size_t i = 0; i < rects.size(); ++i) Place(rects, {}, i, {}, area, gap, false);
}

void LayOutOrDrop(std::span<UiRect> rects, std::span<std::uint8_t> shown, std::span<const UiRect> taken,
                  const UiRect& area, float gap, float reach) {
  for (std::size_t i = 0; i < rects.size(); ++i) {
    // Pulling a panel inside the area is not a move away from its place.
    UiRect wanted = rects[i];
    KeepInside(wanted, area);
    const bool clear = Place(rects, shown, i, taken, area, gap, true);
    const float moved = std::hypot(rects[i].x - wanted.x, rects[i].y - wanted.y);
    shown[i] = clear && moved <= reach ? 1 : 0;
  }
}

}  // namespace larkspin
