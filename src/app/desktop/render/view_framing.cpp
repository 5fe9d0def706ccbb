#include "app/desktop/render/view_framing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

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

// In the camera's axes a point shows inside the window when, along each screen axis,
// eye - highSlope * eyeDepth >= point - highSlope * pointDepth, and likewise below the low slope:
// each point bounds the eye by two planes. `least` and `most` gather the tightest of them over the
// area's corners and the player's room: the player always shows.
struct EyeBounds {
  Vec2 lowSlope{0.0f};
  Vec2 highSlope{0.0f};
  Vec2 least{-std::numeric_limits<float>::max()};
  Vec2 most{std::numeric_limits<float>::max()};
  Quat toCamera{1.0f, 0.0f, 0.0f, 0.0f};

  EyeBounds(const FramingLens& lens, const WorldBox& area, Vec3 focus) : toCamera(glm::inverse(lens.rotation)) {
    const float tanAcross = lens.tanHalfHeight * lens.aspect;
    lowSlope = {lens.windowMin.x * tanAcross, lens.windowMin.y * lens.tanHalfHeight};
    highSlope = {lens.windowMax.x * tanAcross, lens.windowMax.y * lens.tanHalfHeight};
    for (int corner = 0; corner < 8; ++corner) {
      Take({(corner & 1) ? area.max.x : area.min.x, (corner & 2) ? area.max.y : area.min.y,
            (corner & 4) ? area.max.z : area.min.z});
      Take(focus + Vec3((corner & 1) ? kPlayerReach : -kPlayerReach, (corner & 2) ? kPlayerHeight : 0.0f,
                        (corner & 4) ? kPlayerReach : -kPlayerReach));
    }
  }
  void Take(Vec3 world) {
    const Vec3 p = toCamera * world;
    for (int axis = 0; axis < 2; ++axis) {
      least[axis] = std::max(least[axis], p[axis] - highSlope[axis] * p.z);
      most[axis] = std::min(most[axis], p[axis] - lowSlope[axis] * p.z);
    }
  }
  // The nearest eye depth at which everything fits.
  float FitDepth() const {
    const Vec2 spread = highSlope - lowSlope;
    return std::min((most.x - least.x) / spread.x, (most.y - least.y) / spread.y);
  }
  // At `depth`, eyes from `low` to `high` see everything; where low > high, the eyes from high to
  // low see nothing outside it. Either way the eye keeps as near `wanted` as they allow.
  Vec3 EyeAt(float depth, Vec3 wanted) const {
    Vec3 eye{0.0f, 0.0f, depth};
    for (int axis = 0; axis < 2; ++axis) {
      const float low = least[axis] + highSlope[axis] * depth;
      const float high = most[axis] + lowSlope[axis] * depth;
      eye[axis] = std::clamp(wanted[axis], std::min(low, high), std::max(low, high));
    }
    return eye;
  }
};

// How tall a character at `feet` shows, in pixels, to an eye at `eye` (both in the camera's axes).
float CharacterPixels(const FramingLens& lens, const Quat& toCamera, Vec3 feet, Vec3 eye) {
  const float focal = lens.screenHeight / (2.0f * lens.tanHalfHeight);
  const Vec3 low = feet - eye;
  const Vec3 high = low + toCamera * Vec3(0.0f, lens.characterHeight, 0.0f);
  if (low.z <= 0.0f || high.z <= 0.0f) return 0.0f;
  return focal * glm::length(Vec2(high.x / high.z - low.x / low.z, high.y / high.z - low.y / low.z));
}

// The farthest eye depth at which a character at the middle of the screen still reads.
float FarthestDepth(const FramingLens& lens, const Quat& toCamera, float focusDepth) {
  const float focal = lens.screenHeight / (2.0f * lens.tanHalfHeight);
  const float upright = (toCamera * Vec3(0.0f, 1.0f, 0.0f)).y;
  return focusDepth - focal * lens.characterHeight * upright / std::max(lens.minCharacterPixels, 1e-3f);
}

}  // namespace

Framing FramedEye(const FramingLens& lens, const WorldBox& area, Vec3 focus, Vec3 follow) {
  const EyeBounds bounds(lens, area, focus);
  const Vec3 seenFocus = bounds.toCamera * focus;
  const Vec3 unframed = bounds.toCamera * follow;
  const float farthest = FarthestDepth(lens, bounds.toCamera, seenFocus.z);
  const float depth = std::min(bounds.FitDepth(), seenFocus.z - lens.nearest);
  // Across, where the area fits, the eye stands midway between the bounds, the area in the
  // middle. Up the screen it keeps as near the player's own eye as they allow, so that the player
  // stays where the designers put it, seen from their angle, as far as the area leaves room.
  // Where the area does not fit, both ways, the eye keeps as near the player's own as they allow.
  Vec3 eye{0.0f, 0.0f, std::max(depth, farthest)};
  for (int axis = 0; axis < 2; ++axis) {
    const float low = bounds.least[axis] + bounds.highSlope[axis] * eye.z;
    const float high = bounds.most[axis] + bounds.lowSlope[axis] * eye.z;
    eye[axis] = low <= high && axis == 0 ? 0.5f * (low + high)
                                         : std::clamp(unframed[axis], std::min(low, high), std::max(low, high));
  }
  // Low on the screen a character is seen from above and shows shorter: the player has to read
  // where the framing puts it.
  const bool reads = CharacterPixels(lens, bounds.toCamera, seenFocus, eye) >= lens.minCharacterPixels;
  return {lens.rotation * eye, depth >= farthest && reads};
}

Vec3 FollowingEye(const FramingLens& lens, const WorldBox& area, Vec3 focus, Vec3 follow) {
  const EyeBounds bounds(lens, area, focus);
  const Vec3 seenFocus = bounds.toCamera * focus;
  const Vec3 unframed = bounds.toCamera * follow;
  // The designers' distance, or nearer where the character would not read from there.
  const float shown = CharacterPixels(lens, bounds.toCamera, seenFocus, unframed);
  const float distance = seenFocus.z - unframed.z;
  const float readable = shown > 0.0f ? distance * shown / std::max(lens.minCharacterPixels, 1e-3f) : distance;
  const float depth = seenFocus.z - std::clamp(readable, lens.nearest, distance);
  Vec3 wanted = unframed;
  wanted.z = depth;
  Vec3 eye = bounds.EyeAt(depth, wanted);
  // Kept inside the area, the view may move the player up the screen but never lower than the
  // designers placed it, where it would be seen from above.
  eye.y = std::min(eye.y, unframed.y);
  return lens.rotation * eye;
}

void ViewFraming::Frame(Scene& scene, Vec2 drawable, float frameTime) {
  const CameraFollow* follow = nullptr;
  SceneCamera* main = FollowingCamera(scene, follow);
  const std::optional<WorkingBoxes> boxes = area_.Update(scene, frameTime);
  if (!main || !boxes || drawable.x <= 0.0f || drawable.y <= 0.0f) return;

  const float band = ShareBelowBand(scene, drawable.y);
  // A scene just brought to life shows every part until its first frame has shut the locked ones
  // away: the view takes its first framing once that is done, without a glide.
  const bool fresh = scene_ != &scene || scene.UnscaledTime() < kSettledAfter;
  const float step = std::max(frameTime, 0.0f);
  const float glide = fresh ? 1.0f : 1.0f - std::exp(-step / kGlideTime);
  scene_ = &scene;
  // A part that opens far away moves the box's edge by metres: the glide goes no faster than
  // kAreaGlideSpeed, so that the picture never leaps.
  const float most = fresh ? std::numeric_limits<float>::max() : kAreaGlideSpeed * step;
  const auto glideTo = [&](Vec3 shown, Vec3 now) {
    const Vec3 next = glm::mix(fresh ? now : shown, now, glide);
    return shown + glm::clamp(next - shown, Vec3(-most), Vec3(most));
  };
  const auto glideBox = [&](WorldBox& shown, const WorldBox& now) {
    shown.min = glideTo(shown.min, now.min);
    shown.max = glideTo(shown.max, now.max);
  };
  glideBox(shown_.work, boxes->work);
  glideBox(shown_.reach, boxes->reach);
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
  lens.minCharacterPixels = kMinCharacterShare * std::max(drawable.x, drawable.y);
  lens.characterHeight = kCharacterHeight;
  lens.nearest = kNearestShare * glm::dot(focus - unframed, node.Forward());
  const Framing framed = FramedEye(lens, shown_.work, focus, unframed);
  const Vec3 following = FollowingEye(lens, shown_.reach, focus, unframed);
  // Both eyes move with the player without a jump; going from one to the other takes a while, and
  // eases in and out, so that the picture never leaps when the work stops fitting.
  const float wanted = framed.whole ? 1.0f : 0.0f;
  const float reach = fresh ? 1.0f : step / kTakeOverTime;
  framing_ = framing_ < wanted ? std::min(wanted, framing_ + reach) : std::max(wanted, framing_ - reach);
  const float eased = framing_ * framing_ * (3.0f - 2.0f * framing_);
  main->SetEyeShift(glm::mix(following, framed.eye, eased) - unframed);
}

}  // namespace larkspin
