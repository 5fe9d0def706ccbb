/*
 * Turns the distance between a press and the pointer's current place into a push of length 0 to 1.
 */
#include "app/desktop/input/pointer_stick.h"

namespace larkspin {

namespace {

// A stick smaller than this would turn every twitch into a full push.
constexpr float kSmallestRadius = 8.0f;

}  // namespace

void PointerStick::Press(Vec2 point, float radius) {
  held_ = true;
  centre_ = point;
  radius_ = radius < kSmallestRadius ? kSmallestRadius : radius;
  axes_ = Vec2(0.0f);
}

Vec2 PointerStick::Drag(Vec2 point) {
  if (!held_) return axes_;
  const Vec2 push = (point - centre_) / radius_;
  const float length = glm::length(push);
  // With a radius of 50, a drag of 30 pixels gives 0.6; one of 100 is cut to 1 and keeps its
  // direction.
  axes_ = length > 1.0f ? push / length : push;
  return axes_;
}

Vec2 WindowToDrawable(Vec2 windowPoint, Vec2 windowSize, Vec2 drawableSize) {
  // Avoids dividing by zero.
  if (windowSize.x <= 0.0f || windowSize.y <= 0.0f) return Vec2(0.0f);
  const Vec2 scale = drawableSize / windowSize;
  return {windowPoint.x * scale.x, drawableSize.y - windowPoint.y * scale.y};
}

}  // namespace larkspin
