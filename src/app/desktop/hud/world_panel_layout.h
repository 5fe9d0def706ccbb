#pragma once
// Lays out the panels drawn over the world (a customer's demand: what, and how many so far) so
// that each one reads: every panel is moved inside `area` (the screen below the HUD band), and a
// panel that would cover one laid out before it is moved just below it, or above it where there is
// no room below. Callers hand the panels nearest first, so the nearest keeps its place.

#include <span>

#include "platform/ui/ui_node.h"

namespace larkspin {

// True when the two rectangles share more than an edge.
bool Overlap(const UiRect& a, const UiRect& b);

// `rects` are moved in place; each keeps its size (one larger than `area` is pinned to its top
// left corner). `gap` pixels stay free between panels moved apart.
void LayOutWorldPanels(std::span<UiRect> rects, const UiRect& area, float gap);

}  // namespace larkspin
