#pragma once
// Walks the player to an object through the on-screen stick alone, the way a person would: it
// plans a way round the scene's live solid boxes (grown by the capsule's radius), pushes the
// stick towards the next waypoint every frame, and lets go once the player has arrived (see
// WalkTarget).
//
// The stick is pushed in its own axes: normally x is world x and y is world z, but while the
// first-run camera is on (PlayerMovement.DifferentCam) the movement reads y as -x and x as z, so
// the push is turned to match. While the controls are hidden (a camera move) or the player is
// not set to move, the stick rests and the walk waits.
//
// It plans again when the set of live boxes changes and when the player has made no headway for
// kStuckSeconds of game time while pushing; after kReplansBeforeGivingUp such plans in a row
// without headway, or when no way exists at all, the walk ends as NoWay with the stick at rest.
// Planning reuses its buffers, and following the plan allocates nothing.

#include <cstdint>
#include <span>
#include <vector>

#include "app/autoplay/floor_area.h"
#include "app/autoplay/floor_grid.h"
#include "app/autoplay/floor_path_planner.h"
#include "app/autoplay/player_rig.h"
#include "platform/core/math.h"

namespace larkspin {

class Scene;
class SceneObject;

enum class WalkState : std::uint8_t { Idle, Walking, Arrived, NoWay };

// The stick push that makes PlayerMovement head along `direction` on the floor (world x, z).
Vec2 StickTowards(Vec2 direction, bool differentCam);

class WalkSteerer {
 public:
  static constexpr float kWaypointReach = 0.15f;
  static constexpr float kStuckSeconds = 1.5f;
  static constexpr float kHeadway = 0.3f;
  static constexpr int kReplansBeforeGivingUp = 3;
  // Kept between the capsule and a box beyond its radius, so the way does not graze faces.
  static constexpr float kSolidMargin = 0.05f;

  WalkSteerer();

  // A new walk; the plan is made at the next Update.
  void Start(SceneObject& target);
  // Ends the walk where it is and lets go of the stick.
  void Stop(const PlayerRig& rig);
  // One frame, before the scene steps. `avoided` are areas the way should keep out of unless
  // there is no reasonable way round; they are read only when a plan is made.
  WalkState Update(Scene& scene, const PlayerRig& rig, std::span<const FloorArea> avoided = {});

  WalkState State() const { return state_; }
  const SceneObject* Target() const { return target_; }
  // The way being followed, without the start.
  std::span<const Vec2> Waypoints() const { return waypoints_; }

 private:
  bool Plan(Scene& scene, const PlayerRig& rig, std::span<const FloorArea> avoided);
  void CollectSolids(Scene& scene, const PlayerRig& rig);
  void Finish(const PlayerRig& rig, WalkState state);

  SceneObject* target_ = nullptr;
  WalkState state_ = WalkState::Idle;
  bool planned_ = false;
  std::size_t boxesWhenPlanned_ = 0;
  std::size_t nextWaypoint_ = 0;
  int replans_ = 0;
  Vec2 headwayFrom_{0.0f};
  float headwaySince_ = 0.0f;

  std::vector<FloorArea> solids_;
  std::vector<Vec2> waypoints_;
  FloorGrid grid_;
  FloorPathPlanner planner_;
};

}  // namespace larkspin
