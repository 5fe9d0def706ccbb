/*
 * Each swing is one tween towards an absolute angle, started and then left alone, so the sequences
 * pace themselves by their own waits and never ask whether a tween has landed. Enabling picks one
 * of two endless loops by `zeroMoveTime`; the keys and EaseRotateInOut go through the same two
 * rotate methods.
 */
#include "feedback/lean_shake_script.h"

#include "platform/scene_files/component_registry.h"
#include "platform/services/key_input.h"
#include "platform/core/scene.h"
#include "platform/sequences/tweens.h"

namespace larkspin {

void LeanShakeScript::Describe(FieldTable<LeanShakeScript>& table) {
  table.Field("isLoop", &LeanShakeScript::isLoop)
      .Field("startRotation", &LeanShakeScript::startRotation)
      .Field("targetRotation", &LeanShakeScript::targetRotation)
      .Field("moveTime", &LeanShakeScript::moveTime)
      .Field("waitOut", &LeanShakeScript::waitOut)
      .Field("waitIn", &LeanShakeScript::waitIn)
      .Field("zeroMoveTime", &LeanShakeScript::zeroMoveTime)
      .Field("easeType", &LeanShakeScript::easeType);
}

void LeanShakeScript::OnEnable() {
  // Read at enabling alone: a later change of `isLoop` or `zeroMoveTime` counts from the next
  // enabling.
  if (!isLoop) return;
  if (zeroMoveTime)
    StartSequence("LoopRotateZeroWait", LoopRotateZeroWait());
  else
    StartSequence("LoopRotate", LoopRotate());
}

// Hand controls for trying out a swing.
void LeanShakeScript::OnUpdate() {
  const KeyInput& keys = *GetScene().GetServices().keys;
  if (keys.GetKeyDown(Key::P)) RotateToTaget();
  if (keys.GetKeyDown(Key::O)) RotateToOrignal();
}

void LeanShakeScript::RotateToTaget() {
  Tweens::Of(GetScene()).RotateLocal(Node(), targetRotation, moveTime, {.ease = easeType});
}

void LeanShakeScript::RotateToOrignal() {
  Tweens::Of(GetScene()).RotateLocal(Node(), startRotation, moveTime, {.ease = easeType});
}

Sequence LeanShakeScript::LoopRotate() {
  for (;;) {
    RotateToTaget();
    // Covers the tween and then the rest: with 0.5 and 0.5 the way back starts 1.0 s after the way
    // out, 0.5 s after landing.
    co_await Wait(moveTime + waitOut);
    RotateToOrignal();
    co_await Wait(moveTime + waitIn);
  }
}

Sequence LeanShakeScript::LoopRotateZeroWait() {
  for (;;) {
    RotateToTaget();
    // Counts from the start of the swing: with `waitOut` 0.5 the way back starts 0.5 s later,
    // whatever `moveTime` is.
    co_await Wait(waitOut);
    RotateToOrignal();
    co_await Wait(waitIn);
  }
}

Sequence LeanShakeScript::EaseRotateInOut() {
  RotateToTaget();
  co_await Wait(moveTime + waitOut);
  // The sequence ends as this swing starts, so whoever waits for it must add `moveTime` to see the
  // prop back.
  RotateToOrignal();
}

}  // namespace larkspin
