#pragma once
// Frames the shop's working area on the window, whatever its shape: the eye of the camera the
// scene is seen through is moved back, aside or closer along the camera's own axes (its angle
// stays the designers') until every live part shows between the screen's edges and below the
// HUD band. Where the area is larger than fits at a readable size, the view follows the player
// instead, going no further past the area's edges than it must. As an unlock opens, or the HUD
// band changes, the view glides to the new framing; when another camera takes over (a tutorial
// glide) the eye it had eases into the new camera's, so the picture never jumps.

#include <optional>

#include "app/desktop/render/working_area.h"
#include "platform/core/math.h"

namespace larkspin {

class Scene;
class SceneCamera;

// Where an eye looking with `rotation` and `tanHalfHeight` (the tangent of half the vertical
// angle) on a screen of `aspect` (width over height) sees every point of `area` and of the
// player's room at `focus` inside `window` (normalised screen coordinates, -1 to 1 from the
// bottom left), with a metre at the player at least `minPixelsPerMetre` of `screenHeight` pixels
// and no nearer than `nearest` to it along the view. `follow` is where the eye would be
// unframed: it stays there as far as the framing leaves room.
struct FramingLens {
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float tanHalfHeight = 0.5f;
  float aspect = 1.0f;
  float screenHeight = 1.0f;
  Vec2 windowMin{-1.0f};
  Vec2 windowMax{1.0f};
  float minPixelsPerMetre = 0.0f;
  float nearest = 0.0f;
};
Vec3 FramedEye(const FramingLens& lens, const WorldBox& area, Vec3 focus, Vec3 follow);

class ViewFraming {
 public:
  // How fast the view settles on a new framing: about 95 % of the way in three of these.
  static constexpr float kGlideTime = 0.3f;
  // A handover from one camera to another eases over at least this long, and no faster than
  // this many metres a second.
  static constexpr float kHandoverTime = 1.0f;
  static constexpr float kHandoverSpeed = 6.0f;
  // Readable: a metre at the player spans at least this many pixels.
  static constexpr float kMinPixelsPerMetre = 16.0f;

  // Once per drawn frame, after the game's step and with the screen fitted to `drawable`.
  void Frame(Scene& scene, Vec2 drawable, float frameTime);

 private:
  const Scene* scene_ = nullptr;
  const SceneCamera* viewed_ = nullptr;
  WorldBox area_;
  float bandBottom_ = 1.0f;  // share of the screen's height below the band
  Vec3 lastEye_{0.0f};
  // The eye the previous camera had, less the present one's own, eased out over handoverTime_.
  Vec3 handoverFrom_{0.0f};
  float handoverTime_ = 0.0f;
  float handoverElapsed_ = 0.0f;
};

}  // namespace larkspin
