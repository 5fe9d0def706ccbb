#pragma once
// Lays out the panels drawn over the world (a customer's demand, a pad's sign) so that each one
// reads: every panel is moved inside `area` (the screen below the HUD band), and a panel that
// would cover one laid out before it is moved just below it, or above it where there is no room
// below. Callers hand the panels in the order they matter (the nearest, the one being served),
// so that the first keeps its place.

#include <cstdint>
#include <span>

#include "platform/ui/ui_node.h"

namespace larkspin {

// True when the two rectangles share more than an edge.
bool Overlap(const UiRect& a, const UiRect& b);

// `rects` are moved in place; each keeps its size (one larger than `area` is pinned to its top
// left corner). `gap` pixels stay free between panels moved apart. Every panel is kept: in a
// crowd one may still touch another.
void LayOutWorldPanels(std::span<UiRect> rects, const UiRect& area, float gap);

// The same, except that a panel moves to whichever side of the one it covers is nearer, keeps
// clear of `taken` (laid out already) as well, and one that
// would have to move further than `reach` pixels from where it stood (once inside the area), or
// still covers another,
// is dropped: its flag in `shown` (one per rect) is cleared, and later panels need not keep clear
// of it.
void LayOutOrDrop(std::span<UiRect> rects, std::span<std::uint8_t> shown, std::span<const UiRect> taken,
                  const UiRect& area, float gap, float reach);

}  // namespace larkspin
