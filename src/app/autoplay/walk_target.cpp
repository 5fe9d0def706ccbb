#include "app/autoplay/walk_target.h"

#include <algorithm>
#include <cmath>

#include "app/autoplay/floor_grid.h"
#include "platform/core/scene_object.h"
#include "platform/triggers/trigger_shape.h"
#include "platform/triggers/trigger_volume.h"

namespace larkspin {

namespace {

// The player's shape as it would be with its centre over `floorPoint`, its floor size scaled.
PlacedShape PlayerShapeAt(const PlayerRig& rig, Vec2 floorPoint, float scale) {
  PlacedShape shape;
  if (rig.volume) {
    shape = rig.volume->PlacedInWorld();
    shape.halfExtents.x *= scale;
    shape.halfExtents.z *= scale;
    shape.radius *= scale;
  } else {
    // A bare point at the player's height.
    shape.kind = TriggerShape::Sphere;
    shape.center = rig.Node().Position();
    shape.radius = 0.0f;
  }
  const Vec2 offset = floorPoint - rig.FloorPosition();
  shape.center += Vec3(offset.x, 0.0f, offset.y);
  return shape;
}

}  // namespace

WalkTarget::WalkTarget(const SceneObject& object)
    : object_(object), volume_(object.GetComponent<TriggerVolume>()) {}

Vec2 WalkTarget::FloorPosition() const {
  const Vec3 position = object_.Node().Position();
  return {position.x, position.z};
}

// A volume that is switched off for a moment still counts: its handlers hear of the player as
// soon as it comes back on.
bool WalkTarget::IsReachedBy(const PlayerRig& rig) const {
  if (!volume_) return glm::length(rig.FloorPosition() - FloorPosition()) <= kNearDistance;
  const PlacedShape player = PlayerShapeAt(rig, rig.FloorPosition(), 1.0f);
  return Overlap(player, volume_->PlacedInWorld());
}

void WalkTarget::MarkGoals(FloorGrid& grid, const PlayerRig& rig) const {
  Vec2 reach{kNearDistance};
  PlacedShape target;
  if (volume_) {
    target = volume_->PlacedInWorld();
    const Vec3 targetHalf = AlignedHalfExtents(target);
    const Vec3 playerHalf = AlignedHalfExtents(PlayerShapeAt(rig, rig.FloorPosition(), 1.0f));
    reach = Vec2(targetHalf.x + playerHalf.x, targetHalf.z + playerHalf.z);
  }
  const Vec2 centre = volume_ ? Vec2(target.center.x, target.center.z) : FloorPosition();
  // Whole cells are counted, not a float stepped across the reach: past some 1e8 m a step of a
  // cell no longer moves the float, and the grid holds only its own floor anyway.
  const FloorGrid::CellBox box = grid.CellsUnder(centre - reach, centre + reach);
  for (int row = box.firstRow; row <= box.lastRow; ++row) {
    for (int column = box.firstColumn; column <= box.lastColumn; ++column) {
      const int cell = grid.CellOf(column, row);
      if (grid.Has(cell, FloorGrid::kBlocked) || grid.Has(cell, FloorGrid::kGoal)) continue;
      const Vec2 spot = grid.CentreOf(cell);
      const bool arrives = volume_ ? Overlap(PlayerShapeAt(rig, spot, 0.5f), target)
                                   : glm::length(spot - centre) <= kNearDistance;
      if (arrives) grid.MarkGoal(cell);
    }
  }
}

}  // namespace larkspin
