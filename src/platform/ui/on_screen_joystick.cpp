#include "platform/ui/on_screen_joystick.h"

#include <cmath>

#include "platform/scene_files/component_registry.h"

namespace larkspin {

void OnScreenJoystick::Describe(FieldTable<OnScreenJoystick>&) {}

void OnScreenJoystick::SetInput(float x, float y) {
  // A broken input source must not leave the stick stuck at a value nothing can reach.
  if (!std::isfinite(x) || !std::isfinite(y)) return Release();
  const Vec2 push{x, y};
  const float length = glm::length(push);
  direction_ = length > 1.0f ? push / length : push;
}

}  // namespace larkspin
