#include "app/desktop/render/view_framing.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/desktop/hud/hud_band.h"
#include "app/game_camera.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/scene_camera.h"

namespace larkspin {

namespace {

// The room the player takes: wherever the player walks, the framing keeps it in view.
constexpr float kPlayerReach = 0.5f;
constexpr float kPlayerHeight = 2.0f;
// Nothing framed comes nearer the screen's edges than this share of its shorter side.
constexpr float kEdgeMargin = 0.03f;
// The view comes in on a small area, but not much nearer the player than the designers placed it.
constexpr float kNearestShare = 0.7f;

// The main camera: the one that follows the player, live or not.
SceneCamera* FollowingCamera(Scene& scene, const CameraFollow*& follow) {
  for (SceneNode* child : scene.RootNode().Children()) {
    const SceneObject& object = child->Object();
    if (!object.ActiveInScene()) continue;
    follow = object.GetComponent<CameraFollow>();
    if (auto* camera = object.GetComponent<SceneCamera>(); camera && follow) return camera;
  }
  return nullptr;
}

// The share of the screen's height below the HUD band.
float ShareBelowBand(Scene& scene, float screenHeight) {
  float bottom = screenHeight;
  for (SceneNode* child : scene.RootNode().Children()) {
    const SceneObject& object = child->Object();
    const auto* canvas = object.GetComponent<Canvas>();
    if (object.ActiveInScene() && canvas && canvas->IsLive()) bottom = std::min(bottom, HudBandBottom(object, screenHeight));
  }
  return screenHeight > 0.0f ? bottom / screenHeight : 1.0f;
}

}  // namespace

Vec3 FramedEye(const FramingLens& lens, const WorldBox& area, Vec3 focus, Vec3 follow) {
  // In the camera's axes a point shows inside the window when, along each screen axis,
  // eye - highSlope * eyeDepth >= point - highSlope * pointDepth, and likewise below the low slope:
  // each point bounds the eye by two planes, and the nearest eye that keeps them all is the fit.
  const Quat toCamera = glm::inverse(lens.rotation);
  const float tanAcross = lens.tanHalfHeight * lens.aspect;
  const Vec2 lowSlope{lens.windowMin.x * tanAcross, lens.windowMin.y * lens.tanHalfHeight};
  const Vec2 highSlope{lens.windowMax.x * tanAcross, lens.windowMax.y * lens.tanHalfHeight};
  // The area's points and the player's room: the player always shows.
  Vec2 least{-std::numeric_limits<float>::max()};
  Vec2 most{std::numeric_limits<float>::max()};
  const auto take = [&](Vec3 world) {
    const Vec3 p = toCamera * world;
    for (int axis = 0; axis < 2; ++axis) {
      least[axis] = std::max(least[axis], p[axis] - highSlope[axis] * p.z);
      most[axis] = std::min(most[axis], p[axis] - lowSlope[axis] * p.z);
    }
  };
  for (int corner = 0; corner < 8; ++corner) {
    take({(corner & 1) ? area.max.x : area.min.x, (corner & 2) ? area.max.y : area.min.y,
          (corner & 4) ? area.max.z : area.min.z});
    take(focus + Vec3((corner & 1) ? kPlayerReach : -kPlayerReach, (corner & 2) ? kPlayerHeight : 0.0f,
                      (corner & 4) ? kPlayerReach : -kPlayerReach));
  }

  const Vec3 seenFocus = toCamera * focus;
  const Vec3 unframed = toCamera * follow;
  const Vec2 spread = highSlope - lowSlope;
  float depth = std::min((most.x - least.x) / spread.x, (most.y - least.y) / spread.y);
  const float farthest = lens.screenHeight / (2.0f * lens.tanHalfHeight * std::max(lens.minPixelsPerMetre, 1e-3f));
  depth = std::min(depth, seenFocus.z - lens.nearest);
  depth = std::max(depth, seenFocus.z - farthest);

  Vec3 eye{0.0f, 0.0f, depth};
  for (int axis = 0; axis < 2; ++axis) {
    // Where the area fits, the eye may stand anywhere between these two, and stands midway; where
    // it does not, the same two bound the eyes whose view stays inside the area, and the eye
    // keeps as near the player's own as they allow.
    const float low = least[axis] + highSlope[axis] * depth;
    const float high = most[axis] + lowSlope[axis] * depth;
    eye[axis] = low <= high ? 0.5f * (low + high) : std::clamp(unframed[axis], high, low);
  }
  return lens.rotation * eye;
}

void ViewFraming::Frame(Scene& scene, Vec2 drawable, float frameTime) {
  const CameraFollow* follow = nullptr;
  SceneCamera* main = FollowingCamera(scene, follow);
  const std::optional<WorldBox> area = WorkingArea(scene);
  if (!main || !area || drawable.x <= 0.0f || drawable.y <= 0.0f) return;

  const float band = ShareBelowBand(scene, drawable.y);
  const bool fresh = scene_ != &scene;
  const float glide = fresh ? 1.0f : 1.0f - std::exp(-std::max(frameTime, 0.0f) / kGlideTime);
  scene_ = &scene;
  area_.min = glm::mix(fresh ? area->min : area_.min, area->min, glide);
  area_.max = glm::mix(fresh ? area->max : area_.max, area->max, glide);
  bandBottom_ = fresh ? band : bandBottom_ + (band - bandBottom_) * glide;

  const SceneNode& node = main->Node();
  const Vec3 unframed = node.Position();
  const Vec3 focus = follow->player ? follow->player->Node().Position() : unframed;
  const float margin = kEdgeMargin * std::min(drawable.x, drawable.y);
  FramingLens lens;
  lens.rotation = node.Rotation();
  lens.tanHalfHeight = std::tan(main->VerticalFieldOfView() * 0.5f * kDegToRad);
  lens.aspect = drawable.x / drawable.y;
  lens.screenHeight = drawable.y;
  lens.windowMin = {-1.0f + 2.0f * margin / drawable.x, -1.0f + 2.0f * margin / drawable.y};
  lens.windowMax = {1.0f - 2.0f * margin / drawable.x, -1.0f + 2.0f * (bandBottom_ * drawable.y - margin) / drawable.y};
  lens.minPixelsPerMetre = kMinPixelsPerMetre;
  lens.nearest = kNearestShare * glm::dot(focus - unframed, node.Forward());
  const Vec3 eye = FramedEye(lens, area_, focus, unframed);
  main->SetEyeShift(eye - unframed);
}

}  // namespace larkspin
