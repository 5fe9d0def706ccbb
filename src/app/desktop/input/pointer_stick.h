#pragma once
// The floating stick under a finger or the mouse: it appears where the press goes down, and the
// push is the drag from there, a full push at the stick's radius. Points are drawable pixels
// with the origin at the bottom left, so dragging up the screen pushes forward.

#include "platform/core/math.h"

namespace larkspin {

class PointerStick {
 public:
  // `radius` in pixels: how far a drag goes for a full push.
  void Press(Vec2 point, float radius);
  // The pointer has moved to `point`; answers the push, never outside the unit disc.
  Vec2 Drag(Vec2 point);
  void Release() { held_ = false; axes_ = Vec2(0.0f); }

  bool Held() const { return held_; }
  // Where the press went down: the stick's centre.
  Vec2 Centre() const { return centre_; }
  Vec2 Axes() const { return axes_; }

 private:
  bool held_ = false;
  Vec2 centre_{0.0f};
  float radius_ = 1.0f;
  Vec2 axes_{0.0f};
};

// A position in window points (origin top left, as SDL gives it) in drawable pixels (origin
// bottom left, as the UI lays out); the two differ on a high-DPI screen.
Vec2 WindowToDrawable(Vec2 windowPoint, Vec2 windowSize, Vec2 drawableSize);

}  // namespace larkspin
