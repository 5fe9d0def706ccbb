#pragma once
// The parts of the player that a walk steers and watches: the movement that reads the stick, the
// controller that moves the capsule, the stick itself, and the player's trigger volume, whose
// overlap with a target's volume is what arriving means.

#include <optional>

#include "platform/core/math.h"

namespace larkspin {

class CharacterMover;
class OnScreenJoystick;
class PlayerMovement;
class Scene;
class SceneNode;
class TriggerVolume;

struct PlayerRig {
  PlayerMovement* movement = nullptr;
  CharacterMover* mover = nullptr;
  OnScreenJoystick* stick = nullptr;
  // None: arriving is coming near the target's position.
  TriggerVolume* volume = nullptr;

  SceneNode& Node() const;
  Vec2 FloorPosition() const;
  // Whether a person could steer now: the stick is live and takes touches (the controls are not
  // hidden for a camera move), and the movement is live and set to move.
  bool CanSteer() const;
};

// The first active PlayerMovement of the scene that has a CharacterMover beside it and a
// joystick; none if there is no such player.
std::optional<PlayerRig> FindPlayerRig(Scene& scene);

}  // namespace larkspin
