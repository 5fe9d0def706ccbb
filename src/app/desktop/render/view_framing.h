#pragma once
// Frames the shop's working area on the window, whatever its shape: the eye of the main camera
// (the one following the player) is moved back, aside or closer along the camera's own axes (its
// angle stays the designers') until every live part, and the player, shows between the screen's edges
// and below the HUD band, the area in the middle. Where the area is larger than fits at a
// readable size, the view follows the player instead, going no further past the area's edges
// than it must. As an unlock opens, or the HUD band changes, the view glides to the new framing.
// A tutorial glide starts and ends on the main camera's eye, so the picture never jumps there.

#include <optional>

#include "app/desktop/render/working_area.h"
#include "platform/core/math.h"

namespace larkspin {

class Scene;

// Where an eye looking with `rotation` and `tanHalfHeight` (the tangent of half the vertical
// angle) on a screen of `aspect` (width over height) sees every point of `area` and of the
// player's room at `focus` inside `window` (normalised screen coordinates, -1 to 1 from the
// bottom left), with a metre at the player at least `minPixelsPerMetre` of `screenHeight` pixels
// and no nearer than `nearest` to it along the view. `follow` is where the eye would be
// unframed: where the area does not fit, the eye keeps as near it as the area leaves room.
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
  // Readable: a metre at the player spans at least this many pixels.
  static constexpr float kMinPixelsPerMetre = 16.0f;

  // Once per drawn frame, after the game's step and with the screen fitted to `drawable`.
  void Frame(Scene& scene, Vec2 drawable, float frameTime);

 private:
  const Scene* scene_ = nullptr;
  WorldBox area_;
  float bandBottom_ = 1.0f;  // share of the screen's height below the band
};

}  // namespace larkspin
