/*
 * Plays tweens on its own node between a target and a stored original value, once or in an endless
 * loop. OnEnable settles the easing of the way back and, if looping is on, starts the loop that
 * fits leanAnim. The loops and the one-shot sequences are built from the same single strokes: each
 * starts a tween, which runs on by itself, and the sequence then waits out its time before the
 * next stroke.
 */
#include "feedback/lean_animation_script.h"

#include "platform/scene_files/component_registry.h"
#include "platform/core/scene.h"
#include "platform/sequences/tweens.h"

namespace larkspin {

void LeanAnimationScript::Describe(FieldTable<LeanAnimationScript>& table) {
  table.Field("leanAnim", &LeanAnimationScript::leanAnim)
      .Field("leanTransform", &LeanAnimationScript::leanTransform)
      .Field("isLoop", &LeanAnimationScript::isLoop)
      .Field("targetPos", &LeanAnimationScript::targetPos)
      .Field("moveTime", &LeanAnimationScript::moveTime)
      .Field("waitOut", &LeanAnimationScript::waitOut)
      .Field("waitIn", &LeanAnimationScript::waitIn)
      .Field("zeroMoveTime", &LeanAnimationScript::zeroMoveTime)
      .Field("easeType", &LeanAnimationScript::easeType)
      .Field("updateEaseBack", &LeanAnimationScript::updateEaseBack)
      .Field("backEaseType", &LeanAnimationScript::backEaseType);
}

// Taken at creation, before OnEnable can start a move, so the way back has a fixed end point
// however often the loop is restarted.
void LeanAnimationScript::OnCreate() { orignalPos = Node().LocalPosition(); }

void LeanAnimationScript::OnEnable() {
  // Overwrites the scene's backEaseType with easeType unless updateEaseBack is set.
  if (!updateEaseBack) backEaseType = easeType;
  if (!isLoop) return;
  switch (leanAnim) {
    case LeanAnim::IsMove: StartSequence("LoopMove", LoopMove()); break;
    case LeanAnim::IsRotate:
      if (zeroMoveTime)
        StartSequence("LoopRotateZeroWait", LoopRotateZeroWait());
      else
        StartSequence("LoopRotate", LoopRotate());
      break;
    case LeanAnim::IsScale: break;  // there is no scale loop
  }
}

void LeanAnimationScript::MoveTo(Vec3 to, EaseType ease) {
  Tweens& tweens = Tweens::Of(GetScene());
  if (leanTransform == LeanTransform::ObjRactTransform)
    tweens.MoveAnchored(Node(), {to.x, to.y}, moveTime, {.ease = ease});
  else
    tweens.MoveLocal(Node(), to, moveTime, {.ease = ease});
}

void LeanAnimationScript::MoveToTagetPos() { MoveTo(targetPos, easeType); }

void LeanAnimationScript::MoveToOrignalPos() { MoveTo(orignalPos, backEaseType); }

void LeanAnimationScript::RotateToTaget() {
  // The same targetPos field serves as a position, a rotation or a scale, depending on the stroke
  // that reads it.
  Tweens::Of(GetScene()).RotateLocal(Node(), targetPos, moveTime, {.ease = easeType});
}

void LeanAnimationScript::RotateToOrignal() {
  Tweens::Of(GetScene()).RotateLocal(Node(), orignalPos, moveTime, {.ease = backEaseType});
}

void LeanAnimationScript::ScaleToTaget() {
  Tweens::Of(GetScene()).ScaleLocal(Node(), targetPos, moveTime, {.ease = easeType});
}

void LeanAnimationScript::ScaleToOrignal() {
  Tweens::Of(GetScene()).ScaleLocal(Node(), orignalPos, moveTime, {.ease = backEaseType});
}

Sequence LeanAnimationScript::LoopMove() {
  for (;;) {
    MoveToTagetPos();
    // Starting a tween does not hold up the sequence, so the wait covers the stroke as well as the
    // hold. With moveTime 1, waitOut 0.5 and waitIn 0.2, a full cycle takes 2.7 s.
    co_await Wait(moveTime + waitOut);
    MoveToOrignalPos();
    co_await Wait(moveTime + waitIn);
  }
}

Sequence LeanAnimationScript::LoopRotate() {
  for (;;) {
    RotateToTaget();
    co_await Wait(moveTime + waitOut);
    RotateToOrignal();
    co_await Wait(moveTime + waitIn);
  }
}

// Holds shorter than moveTime start the next stroke while the last tween still runs; the newer
// tween wins.
Sequence LeanAnimationScript::LoopRotateZeroWait() {
  for (;;) {
    RotateToTaget();
    // Leaves out moveTime, unlike LoopRotate: with moveTime 1 and waitOut 0.4, the way back starts
    // 0.4 s into the outward turn.
    co_await Wait(waitOut);
    RotateToOrignal();
    co_await Wait(waitIn);
  }
}

Sequence LeanAnimationScript::EaseMoveInOut() {
  MoveToTagetPos();
  co_await Wait(moveTime + waitOut);
  // No wait follows, so the sequence ends as the way back begins, not when it arrives; the rotate
  // and scale versions do the same.
  MoveToOrignalPos();
}

Sequence LeanAnimationScript::EaseRotateInOut() {
  RotateToTaget();
  co_await Wait(moveTime + waitOut);
  RotateToOrignal();
}

Sequence LeanAnimationScript::EaseScaleInOut() {
  ScaleToTaget();
  co_await Wait(moveTime + waitOut);
  ScaleToOrignal();
}

Sequence LeanAnimationScript::EaseMoveIn() {
  MoveToTagetPos();
  // Here the sequence lasts until the stroke and its hold are over; EaseMoveout does likewise with
  // waitIn.
  co_await Wait(moveTime + waitOut);
}

Sequence LeanAnimationScript::EaseMoveout() {
  MoveToOrignalPos();
  co_await Wait(moveTime + waitIn);
}

}  // namespace larkspin
