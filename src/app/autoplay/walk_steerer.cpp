#include "app/autoplay/walk_steerer.h"

#include <algorithm>

#include "app/autoplay/walk_target.h"
#include "platform/triggers/character_mover.h"
#include "platform/ui/on_screen_joystick.h"
#include "platform/core/scene.h"
#include "platform/triggers/solid_box.h"
#include "platform/triggers/solid_box_set.h"
#include "player/player_movement.h"

namespace larkspin {

namespace {

// A shop has a few dozen boxes and a way across it a few dozen turns.
constexpr std::size_t kReservedSolids = 128;
constexpr std::size_t kReservedWaypoints = 256;

std::size_t LiveBoxes(Scene& scene) { return scene.System<SolidBoxSet>().Boxes().size(); }

}  // namespace

Vec2 StickTowards(Vec2 direction, bool differentCam) {
  // The movement heads along (x, z) = (h, v), or (-v, h) with the first-run camera.
  return differentCam ? Vec2(direction.y, -direction.x) : direction;
}

WalkSteerer::WalkSteerer() {
  solids_.reserve(kReservedSolids);
  waypoints_.reserve(kReservedWaypoints);
}

void WalkSteerer::Start(SceneObject& target) {
  target_ = &target;
  state_ = WalkState::Walking;
  planned_ = false;
  replans_ = 0;
  waypoints_.clear();
}

void WalkSteerer::Stop(const PlayerRig& rig) {
  Finish(rig, WalkState::Idle);
  target_ = nullptr;
}

void WalkSteerer::Finish(const PlayerRig& rig, WalkState state) {
  rig.stick->Release();
  state_ = state;
}

WalkState WalkSteerer::Update(Scene& scene, const PlayerRig& rig, std::span<const FloorArea> avoided) {
  if (state_ != WalkState::Walking) return state_;
  const WalkTarget target(*target_);
  if (target.IsReachedBy(rig)) {
    Finish(rig, WalkState::Arrived);
    return state_;
  }
  const float now = scene.Time();
  const Vec2 position = rig.FloorPosition();
  // Time with the controls hidden is not time without headway.
  if (!rig.CanSteer()) {
    rig.stick->Release();
    headwayFrom_ = position;
    headwaySince_ = now;
    return state_;
  }

  bool replan = !planned_ || LiveBoxes(scene) != boxesWhenPlanned_;
  if (!replan && glm::length(position - headwayFrom_) >= kHeadway) {
    headwayFrom_ = position;
    headwaySince_ = now;
    replans_ = 0;
  } else if (!replan && now - headwaySince_ >= kStuckSeconds) {
    replan = true;
    if (++replans_ > kReplansBeforeGivingUp) {
      Finish(rig, WalkState::NoWay);
      return state_;
    }
  }
  if (replan) {
    if (!Plan(scene, rig, avoided)) {
      Finish(rig, WalkState::NoWay);
      return state_;
    }
    headwayFrom_ = position;
    headwaySince_ = now;
  }

  // A fast frame covers more than the reach; a waypoint it would overshoot counts as passed.
  const float reach = std::max(kWaypointReach, rig.movement->moveSpeed * scene.DeltaTime());
  while (nextWaypoint_ + 1 < waypoints_.size() &&
         glm::length(waypoints_[nextWaypoint_] - position) <= reach) {
    ++nextWaypoint_;
  }
  Vec2 toward = waypoints_[nextWaypoint_] - position;
  // On the last waypoint and still not in: lean towards the target itself.
  if (glm::length(toward) < 1e-3f) toward = target.FloorPosition() - position;
  if (glm::length(toward) < 1e-6f) return state_;
  const Vec2 push = StickTowards(glm::normalize(toward), rig.movement->DifferentCam);
  rig.stick->SetInput(push.x, push.y);
  return state_;
}

bool WalkSteerer::Plan(Scene& scene, const PlayerRig& rig, std::span<const FloorArea> avoided) {
  CollectSolids(scene, rig);
  const WalkTarget target(*target_);
  const Vec2 position = rig.FloorPosition();
  grid_.Build(solids_, avoided, position, target.FloorPosition());
  target.MarkGoals(grid_, rig);
  planned_ = true;
  boxesWhenPlanned_ = LiveBoxes(scene);
  nextWaypoint_ = 0;
  return planner_.Plan(grid_, position, waypoints_);
}

// The boxes whose height range the capsule shares, as the controller sees them.
void WalkSteerer::CollectSolids(Scene& scene, const PlayerRig& rig) {
  solids_.clear();
  const CharacterMover& mover = *rig.mover;
  const float feet = rig.Node().Position().y + mover.center.y - mover.height * 0.5f;
  const float head = feet + mover.height;
  for (const SolidBox* box : scene.System<SolidBoxSet>().Boxes()) {
    const BoxFootprint footprint = box->Footprint();
    if (footprint.top <= feet || footprint.bottom >= head) continue;
    solids_.push_back({footprint, mover.radius + kSolidMargin});
  }
}

}  // namespace larkspin
