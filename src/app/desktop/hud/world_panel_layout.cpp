#include "app/desktop/hud/world_panel_layout.h"

#include <algorithm>
#include <cstddef>

namespace larkspin {

namespace {

void KeepInside(UiRect& rect, const UiRect& area) {
  rect.x = std::clamp(rect.x, area.x, std::max(area.x, area.x + area.width - rect.width));
  rect.y = std::clamp(rect.y, area.y, std::max(area.y, area.y + area.height - rect.height));
  // Too tall for the area: its top stays on screen, where its first line is.
  if (rect.height > area.height) rect.y = area.y + area.height - rect.height;
}

// The first panel before `count` that `rect` covers, or `count`.
std::size_t FirstCovered(std::span<UiRect> rects, std::size_t count, const UiRect& rect) {
  for (std::size_t i = 0; i < count; ++i)
    if (Overlap(rects[i], rect)) return i;
  return count;
}

}  // namespace

bool Overlap(const UiRect& a, const UiRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

void LayOutWorldPanels(std::span<UiRect> rects, const UiRect& area, float gap) {
  for (std::size_t i = 0; i < rects.size(); ++i) {
    UiRect& rect = rects[i];
    KeepInside(rect, area);
    // Each move clears one panel; a handful of moves settles even a crowded queue. A panel that
    // finds no free place ends where its last move put it, still inside the area.
    for (std::size_t moves = 0; moves <= i; ++moves) {
      const std::size_t covered = FirstCovered(rects, i, rect);
      if (covered == i) break;
      const UiRect& other = rects[covered];
      UiRect below = rect;
      below.y = other.y - gap - rect.height;
      UiRect above = rect;
      above.y = other.y + other.height + gap;
      const bool roomBelow = below.y >= area.y;
      rect = roomBelow ? below : above;
      KeepInside(rect, area);
    }
  }
}

}  // namespace larkspin
