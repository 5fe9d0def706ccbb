/*
 * Passes a character's state to its animator by two routes. A speed is only stored in speedValue
 * and waits for OnAnimatorMove, while the idle, walk, run and hold calls write at once. Without
 * playerAnim each write is skipped.
 */
#include "player/player_animator.h"

#include "platform/sequences/character_animator.h"
#include "platform/scene_files/component_registry.h"
#include "platform/services/key_input.h"
#include "platform/core/scene.h"

namespace larkspin {

// The names are turned into handles once here, and the later writes use those.
PlayerAnimator::PlayerAnimator()
    : moveState(CharacterAnimator::ParameterHandle("moveState")),
      grabAnim(CharacterAnimator::ParameterHandle("GrabHold")) {}

void PlayerAnimator::Describe(FieldTable<PlayerAnimator>& table) {
  table.Field("isPlayer", &PlayerAnimator::isPlayer)
      .Field("playerAnim", &PlayerAnimator::playerAnim)
      .Operation("SetSpeedValue", &PlayerAnimator::SetSpeedValue)
      .Operation("SetToIdle", &PlayerAnimator::SetToIdle)
      .Operation("SetToWalk", &PlayerAnimator::SetToWalk)
      .Operation("SetToRun", &PlayerAnimator::SetToRun)
      .Operation("OnHoldObject", &PlayerAnimator::OnHoldObject);
}

// If both keys go down in one frame, U's call comes last and the pose ends up off.
void PlayerAnimator::OnUpdate() {
  const KeyInput& keys = *GetScene().GetServices().keys;
  if (keys.GetKeyDown(Key::G)) OnHoldObject(true);
  if (keys.GetKeyDown(Key::U)) OnHoldObject(false);
}

// The player's pose follows its walk; the animation's own root motion never moves anyone, the
// position comes from PlayerMovement alone.
void PlayerAnimator::OnAnimatorMove() {
  // Limited to the player because SetMoveState writes an integer through this same handle on other
  // characters.
  if (isPlayer && playerAnim) playerAnim->SetFloat(moveState, speedValue);
}

void PlayerAnimator::OnHoldObject(bool isHold) {
  if (playerAnim) playerAnim->SetBool(grabAnim, isHold);
}

void PlayerAnimator::SetMoveState(std::int32_t state) {
  if (playerAnim) playerAnim->SetInteger(moveState, state);
}

}  // namespace larkspin
