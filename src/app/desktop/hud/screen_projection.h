#pragma once
// World labels are drawn as screen text at the point where their object appears through the
// live camera: drawable pixels, origin bottom left, and only while the object is in front of the
// camera's near plane.

#include <optional>

#include "platform/core/math.h"

namespace larkspin {

class SceneCamera;

struct ScreenPoint {
  Vec2 pixels{0.0f};
  float depth = 0.0f;  // distance in front of the camera
};

std::optional<ScreenPoint> ProjectToScreen(const SceneCamera& camera, Vec3 world);

}  // namespace larkspin
