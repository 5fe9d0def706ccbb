#pragma once
// Where a walk ends. With a TriggerVolume on the target object, the walk has arrived once the
// player's volume overlaps it, which is when the target's own handlers hear of the player; the
// planner aims deeper, at places where half the player's volume would be inside, so that the
// arrival does not hang on the last centimetre. Without one, arriving is coming within
// kNearDistance of the object's position.

#include "app/autoplay/player_rig.h"
#include "platform/core/math.h"

namespace larkspin {

class FloorGrid;
class SceneObject;
class TriggerVolume;

class WalkTarget {
 public:
  static constexpr float kNearDistance = 0.3f;

  explicit WalkTarget(const SceneObject& object);

  bool IsReachedBy(const PlayerRig& rig) const;
  Vec2 FloorPosition() const;
  // Marks as goals the grid's free cells where a player standing would arrive with room to spare.
  void MarkGoals(FloorGrid& grid, const PlayerRig& rig) const;

 private:
  const SceneObject& object_;
  const TriggerVolume* volume_ = nullptr;
};

}  // namespace larkspin
