#pragma once
// Sets a character's animation parameters: the float "moveState" (standing 0, moving 1) on the
// player, the integer "moveState" (idle 0, walk 1, run 2) on customers, and the bool "GrabHold"
// while the character carries something. The keys G and U switch the carry pose by hand.

#include <cstdint>

#include "platform/core/component.h"

namespace larkspin {

template <class T>
class FieldTable;
class CharacterAnimator;

class PlayerAnimator : public Component {
 public:
  // Set by the scene file.
  bool isPlayer = false;
  CharacterAnimator* playerAnim = nullptr;

  // Runtime.
  // Written by PlayerMovement every frame.
  float speedValue = 0.0f;
  std::int32_t moveState;
  std::int32_t grabAnim;

  PlayerAnimator();
  static void Describe(FieldTable<PlayerAnimator>& table);

  void OnUpdate() override;
  void OnAnimatorMove() override;

  void SetSpeedValue(float speed) { speedValue = speed; }
  void SetToIdle() { SetMoveState(0); }
  void SetToWalk() { SetMoveState(1); }
  void SetToRun() { SetMoveState(2); }
  void OnHoldObject(bool isHold);

 private:
  void SetMoveState(std::int32_t state);
};

}  // namespace larkspin
