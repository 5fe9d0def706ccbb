#pragma once
// Frames the shop's working area on the window, whatever its shape. The eye of the main camera
// (the one following the player) is moved back, aside or closer along the camera's own axes (its
// angle stays the designers'). While the open work fits at a size that reads (a character at least
// about 45 pixels tall on a 540 x 960 phone), every open machine, table, pad and pile, and the
// player, shows between the screen's edges and below the HUD band, the work in the middle: the
// first loop at the start. Once it no longer fits, the view follows the player as the designers'
// follow camera does, at their distance, going no further past the working area (the bin in it)
// than it must. The change between the two is a glide, and so is an unlock that widens the work,
// or a HUD band that changes. A tutorial glide starts and ends on the main camera's eye, so the
// picture never jumps there.

#include "app/desktop/render/working_area.h"
#include "platform/core/math.h"

namespace larkspin {

class Scene;

// Where an eye looking with `rotation` and `tanHalfHeight` (the tangent of half the vertical
// angle) on a screen of `aspect` (width over height) sees points inside `window` (normalised
// screen coordinates, -1 to 1 from the bottom left), with a character `characterHeight` tall at
// the player at least `minCharacterPixels` of `screenHeight` pixels tall on the screen, and no
// nearer than `nearest` to it along the view.
struct FramingLens {
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float tanHalfHeight = 0.5f;
  float aspect = 1.0f;
  float screenHeight = 1.0f;
  Vec2 windowMin{-1.0f};
  Vec2 windowMax{1.0f};
  float characterHeight = 1.0f;
  float minCharacterPixels = 0.0f;
  float nearest = 0.0f;
};

struct Framing {
  Vec3 eye{0.0f};
  // Every point of the area shows, and the player reads where it stands on the screen.
  bool whole = false;
};

// The nearest eye that sees every point of `area` and the player's room at `focus`. Where the area
// does not fit, the eye stands as far back as still reads, as near `follow` (where the eye would
// be unframed) as keeps the view inside the area and the player's room.
Framing FramedEye(const FramingLens& lens, const WorldBox& area, Vec3 focus, Vec3 follow);
// The eye at `follow`'s distance (nearer where the player would not read from there), as near
// `follow` as keeps the view inside `area` and the player's room, never lowering the player on
// the screen; the whole area in view, as near `follow` as that allows, where the view is the
// larger.
Vec3 FollowingEye(const FramingLens& lens, const WorldBox& area, Vec3 focus, Vec3 follow);

class ViewFraming {
 public:
  // How fast the view settles on a widened area or a changed band: about 95 % of the way in
  // three of these.
  static constexpr float kGlideTime = 0.3f;
  // Until a scene has run this long it is framed afresh each frame.
  static constexpr float kSettledAfter = 0.1f;
  // The fastest an edge of the area glides, in metres a second.
  static constexpr float kAreaGlideSpeed = 4.0f;
  // How long the view takes to go from framing the whole work to following the player, or back.
  static constexpr float kTakeOverTime = 1.2f;
  // Readable: the player, drawn this tall, shows at least this share of the screen's longer side
  // tall (the height on a phone held upright): 48 pixels on 960.
  static constexpr float kCharacterHeight = 1.9f;
  static constexpr float kMinCharacterShare = 0.05f;

  // Once per drawn frame, after the game's step and with the screen fitted to `drawable`.
  void Frame(Scene& scene, Vec2 drawable, float frameTime);
  // The working area as last seen, for checking how often it was measured.
  const WorkingArea& Area() const { return area_; }
  // True while the last frame framed the whole work rather than following the player.
  bool FramesWholeWork() const { return framing_ >= 0.5f; }

 private:
  WorkingArea area_;
  const Scene* scene_ = nullptr;
  WorkingBoxes shown_;
  float bandBottom_ = 1.0f;  // share of the screen's height below the band
  float framing_ = 1.0f;     // 1 framing the whole work, 0 following the player
};

}  // namespace larkspin
