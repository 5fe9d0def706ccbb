#pragma once
// Swings a prop's local rotation between two designer-set angles, in an endless loop from
// enabling or one swing on request; the keys P and O swing it out and back by hand.

#include "platform/core/component.h"
#include "platform/sequences/ease_type.h"
#include "platform/core/math.h"

namespace larkspin {

template <class T>
class FieldTable;

class LeanShakeScript : public Component {
 public:
  // Set by the scene file.
  bool isLoop = false;
  Vec3 startRotation{0.0f};
  Vec3 targetRotation{0.0f};
  float moveTime = 0.5f;
  float waitOut = 0.5f;
  float waitIn = 0.5f;
  bool zeroMoveTime = false;
  EaseType easeType = EaseType::None;

  static void Describe(FieldTable<LeanShakeScript>& table);
  // One loop, and one started again before the last has seen it is over.
  std::size_t SequencesAtOnce() const override { return 2; }

  void OnEnable() override;
  void OnUpdate() override;

  Sequence EaseRotateInOut();

 private:
  void RotateToTaget();
  void RotateToOrignal();
  Sequence LoopRotate();
  Sequence LoopRotateZeroWait();
};

}  // namespace larkspin
