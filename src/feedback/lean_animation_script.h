#pragma once
// Moves, turns or scales a prop or machine part between an out value (`targetPos`) and the local
// position it had at creation (`orignalPos`), in an endless loop from enabling or one stroke at a
// time on request. Each stroke fires one tween of `moveTime` and returns; the waits of the loops
// and of the callers set the timing, never the tween's landing.
//
// `orignalPos` is the creation-time local position and nothing else: a rotation back turns to
// Euler angles numerically equal to it, a scaling back scales to it, and a UI move back sends
// the anchored position to its x and y.

#include "feedback/lean_anim.h"
#include "feedback/lean_transform.h"
#include "platform/core/component.h"
#include "platform/sequences/ease_type.h"
#include "platform/core/math.h"

namespace larkspin {

template <class T>
class FieldTable;

class LeanAnimationScript : public Component {
 public:
  // Set by the scene file.
  LeanAnim leanAnim = LeanAnim::IsMove;
  LeanTransform leanTransform = LeanTransform::ObjTransform;
  bool isLoop = false;
  Vec3 targetPos{0.0f};
  float moveTime = 0.5f;
  float waitOut = 0.5f;
  float waitIn = 0.5f;
  bool zeroMoveTime = false;
  EaseType easeType = EaseType::None;
  bool updateEaseBack = false;
  EaseType backEaseType = EaseType::None;

  static void Describe(FieldTable<LeanAnimationScript>& table);
  // One loop, and one started again before the last has seen it is over.
  std::size_t SequencesAtOnce() const override { return 2; }

  void OnCreate() override;
  void OnEnable() override;

  void MoveToTagetPos();
  void MoveToOrignalPos();
  void RotateToTaget();
  void RotateToOrignal();
  void ScaleToTaget();
  void ScaleToOrignal();

  // Waits for callers. The machines wait Out after a stroke out and In after a stroke back: the
  // hold pairing the other way round from the loops'. Their stages are tuned to it; keep it.
  float GetDelayEaseMoveIn() const { return moveTime + waitOut; }
  float GetDelayEaseMoveOut() const { return moveTime + waitIn; }

  Sequence EaseMoveInOut();
  Sequence EaseRotateInOut();
  Sequence EaseScaleInOut();
  Sequence EaseMoveIn();
  Sequence EaseMoveout();

 private:
  Sequence LoopMove();
  Sequence LoopRotate();
  Sequence LoopRotateZeroWait();
  void MoveTo(Vec3 to, EaseType ease);

  Vec3 orignalPos{0.0f};
};

}  // namespace larkspin
