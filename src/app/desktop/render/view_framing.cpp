#include "app/desktop/render/view_framing.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/desktop/hud/hud_band.h"
#include "app/desktop/render/view_camera.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/scene_camera.h"
#include "player/camera_follow.h"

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
  // The bounds for the area's points, and apart for the player's room.
  struct Bounds {
    Vec2 least{-std::numeric_limits<float>::max()};
    Vec2 most{std::numeric_limits<float>::max()};
  };
  Bounds shop;
  Bounds player;
  const auto take = [&](Bounds& bounds, Vec3 world) {
    const Vec3 p = toCamera * world;
    for (int axis = 0; axis < 2; ++axis) {
      bounds.least[axis] = std::max(bounds.least[axis], p[axis] - highSlope[axis] * p.z);
      bounds.most[axis] = std::min(bounds.most[axis], p[axis] - lowSlope[axis] * p.z);
    }
  };
  for (int corner = 0; corner < 8; ++corner) {
    take(shop, {(corner & 1) ? area.max.x : area.min.x, (corner & 2) ? area.max.y : area.min.y,
                (corner & 4) ? area.max.z : area.min.z});
    take(player, focus + Vec3((corner & 1) ? kPlayerReach : -kPlayerReach, (corner & 2) ? kPlayerHeight : 0.0f,
                              (corner & 4) ? kPlayerReach : -kPlayerReach));
  }
  for (int axis = 0; axis < 2; ++axis) {
    shop.least[axis] = std::max(shop.least[axis], player.least[axis]);
    shop.most[axis] = std::min(shop.most[axis], player.most[axis]);
  }

  const Vec3 seenFocus = toCamera * focus;
  const Vec3 unframed = toCamera * follow;
  const Vec2 spread = highSlope - lowSlope;
  float depth = std::min((shop.most.x - shop.least.x) / spread.x, (shop.most.y - shop.least.y) / spread.y);
  const float farthest = lens.screenHeight / (2.0f * lens.tanHalfHeight * std::max(lens.minPixelsPerMetre, 1e-3f));
  depth = std::min(depth, seenFocus.z - lens.nearest);
  depth = std::max(depth, seenFocus.z - farthest);

  Vec3 eye{0.0f, 0.0f, depth};
  for (int axis = 0; axis < 2; ++axis) {
    // Where the area fits, the eye may stand anywhere between these two; where it does not, the
    // same two bound the eyes whose view stays inside the area. The player stays in view first.
    const float low = shop.least[axis] + highSlope[axis] * depth;
    const float high = shop.most[axis] + lowSlope[axis] * depth;
    const float seesPlayerFrom = player.least[axis] + highSlope[axis] * depth;
    const float seesPlayerTo = player.most[axis] + lowSlope[axis] * depth;
    const float inArea = std::clamp(unframed[axis], std::min(low, high), std::max(low, high));
    eye[axis] = std::clamp(inArea, std::min(seesPlayerFrom, seesPlayerTo), std::max(seesPlayerFrom, seesPlayerTo));
  }
  return lens.rotation * eye;
}

void ViewFraming::Frame(Scene& scene, Vec2 drawable, float frameTime) {
  const CameraFollow* follow = nullptr;
  SceneCamera* main = FollowingCamera(scene, follow);
  SceneCamera* view = FindViewCamera(scene);
  const std::optional<WorldBox> area = WorkingArea(scene);
  if (!main || !view || !area || drawable.x <= 0.0f || drawable.y <= 0.0f) return;

  const float band = ShareBelowBand(scene, drawable.y);
  const bool fresh = scene_ != &scene;
  const float glide = fresh ? 1.0f : 1.0f - std::exp(-std::max(frameTime, 0.0f) / kGlideTime);
  scene_ = &scene;
  area_.min = glm::mix(fresh ? area->min : area_.min, area->min, glide);
  area_.max = glm::mix(fresh ? area->max : area_.max, area->max, glide);
  bandBottom_ = fresh ? band : bandBottom_ + (band - bandBottom_) * glide;
  if (fresh) {
    viewed_ = nullptr;
    handoverFrom_ = Vec3(0.0f);
  }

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

  // The camera in view starts from the eye the one before it had, and eases over to its own.
  const Vec3 own = view == main ? eye : view->Node().Position();
  if (viewed_ && view != viewed_) {
    handoverFrom_ = lastEye_ - own;
    handoverTime_ = std::max(kHandoverTime, glm::length(handoverFrom_) / kHandoverSpeed);
    handoverElapsed_ = 0.0f;
  } else {
    handoverElapsed_ = std::min(handoverElapsed_ + std::max(frameTime, 0.0f), handoverTime_);
  }
  viewed_ = view;
  const float eased = glm::smoothstep(0.0f, 1.0f, handoverTime_ > 0.0f ? handoverElapsed_ / handoverTime_ : 1.0f);
  view->SetEyeShift(own - view->Node().Position() + handoverFrom_ * (1.0f - eased));
  lastEye_ = view->EyePosition();
}

}  // namespace larkspin
