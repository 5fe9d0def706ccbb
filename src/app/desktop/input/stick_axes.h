#pragma once
// The other two ways to push the on-screen stick: the steering keys and a gamepad's left stick.

#include <cstdint>

#include "platform/core/math.h"

namespace larkspin {

// Which steering keys (WASD or the arrows) are down.
struct SteeringKeys {
  bool left = false;
  bool right = false;
  bool forward = false;
  bool back = false;

  bool Any() const { return left || right || forward || back; }
};

// One key pushes fully along its axis, two at right angles push diagonally at full length, and
// opposite keys cancel.
Vec2 KeyAxes(SteeringKeys keys);

// A worn gamepad stick rests a little off centre; pushes inside this radius count as none.
inline constexpr float kGamepadDeadZone = 0.2f;

// The stick as SDL reports it (x right, y down, -32768 to 32767) as a push with y forward. The
// dead zone is cut out and the rest stretched, so that a push starts from nothing at its rim.
Vec2 GamepadAxes(std::int16_t x, std::int16_t y);

}  // namespace larkspin
