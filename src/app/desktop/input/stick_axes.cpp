/*
 * Reduces keys and gamepad readings to a push no longer than 1.
 */
#include "app/desktop/input/stick_axes.h"

namespace larkspin {

Vec2 KeyAxes(SteeringKeys keys) {
  const Vec2 push{(keys.right ? 1.0f : 0.0f) - (keys.left ? 1.0f : 0.0f),
                  (keys.forward ? 1.0f : 0.0f) - (keys.back ? 1.0f : 0.0f)};
  const float length = glm::length(push);
  // Right and forward give (0.71, 0.71); opposite keys give zero, which cannot be normalised.
  return length > 0.0f ? push / length : push;
}

Vec2 GamepadAxes(std::int16_t x, std::int16_t y) {
  constexpr float kFull = 32767.0f;
  const Vec2 raw{static_cast<float>(x) / kFull, -static_cast<float>(y) / kFull};
  const float length = glm::length(raw);
  if (length <= kGamepadDeadZone) return Vec2(0.0f);
  // -32768 reaches a little past the rim.
  const float rim = length > 1.0f ? 1.0f : length;
  // A raw length of 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5.
  return raw / length * ((rim - kGamepadDeadZone) / (1.0f - kGamepadDeadZone));
}

}  // namespace larkspin
