#include "app/desktop/hud/screen_projection.h"

#include "platform/ui/scene_camera.h"

namespace larkspin {

std::optional<ScreenPoint> ProjectToScreen(const SceneCamera& camera, Vec3 world) {
  const Vec3 screen = camera.WorldToScreenPoint(world);
  // Behind the camera a point projects mirrored; at the near plane it is not shown either.
  if (screen.z < camera.nearClip) return std::nullopt;
  return ScreenPoint{{screen.x, screen.y}, screen.z};
}

}  // namespace larkspin
