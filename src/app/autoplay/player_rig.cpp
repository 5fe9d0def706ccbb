/*
 * Finds the player under the scene's top-level objects and tells where it stands and whether the
 * stick can drive it now.
 */
#include "app/autoplay/player_rig.h"

#include "platform/triggers/character_mover.h"
#include "platform/ui/on_screen_joystick.h"
#include "platform/ui/panel_group.h"
#include "platform/core/scene.h"
#include "platform/triggers/trigger_volume.h"
#include "player/player_movement.h"

namespace larkspin {

SceneNode& PlayerRig::Node() const { return movement->Node(); }

Vec2 PlayerRig::FloorPosition() const {
  const Vec3 position = Node().Position();
  return {position.x, position.z};
}

// Stick and movement must be set, as they are in a rig from FindPlayerRig.
bool PlayerRig::CanSteer() const {
  return stick->IsLive() && PanelGroup::TakesInput(stick->Object()) && movement->IsLive() &&
         movement->shouldMove;
}

std::optional<PlayerRig> FindPlayerRig(Scene& scene) {
  for (SceneNode* top : scene.RootNode().Children()) {
    // One movement is tried per top-level object; if it lacks a joystick or mover, the search goes
    // on to the next object, not deeper.
    auto* movement = top->Object().GetComponentInChildren<PlayerMovement>();
    if (!movement || !movement->joystick) continue;
    auto* mover = movement->Object().GetComponent<CharacterMover>();
    if (!mover) continue;
    return PlayerRig{movement, mover, movement->joystick,
                     movement->Object().GetComponent<TriggerVolume>()};
  }
  return std::nullopt;
}

}  // namespace larkspin
