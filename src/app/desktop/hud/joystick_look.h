#pragma once
// Where the on-screen stick is drawn. The window moves the stick's UI node to where the finger
// went down, so the base is the node's rectangle; the knob is pushed from its centre along the
// stick's direction and reaches the rim at full push. Nobody pushing, the stick is drawn faintly.

#include "platform/core/math.h"
#include "platform/ui/ui_node.h"

namespace larkspin {

struct StickLook {
  Vec2 baseCentre{0.0f};
  float baseRadius = 0.0f;
  Vec2 knobCentre{0.0f};
  float knobRadius = 0.0f;
  bool pushed = false;
};

StickLook LookOfStick(const UiRect& stickScreenRect, Vec2 direction);

}  // namespace larkspin
