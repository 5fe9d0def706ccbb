#pragma once
// Carries its object from `targetA` to `TargetB` in `lerpTime` seconds along a curved way: the
// straight line lifted by `lerpOffset` times `lerpCurve`. Both ends are read every frame, so
// moving ends are followed; at the end the object rests there. The key R starts the way again
// from where the object stood at creation.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/sequences/value_curve.h"

namespace larkspin {

template <class T>
class FieldTable;

class ValueCurveExample2 : public Component {
 public:
  // Set by the scene file.
  SceneObject* targetA = nullptr;
  SceneObject* TargetB = nullptr;
  ValueCurve lerpCurve;
  Vec3 lerpOffset{0.0f};
  float lerpTime = 3.0f;

  static void Describe(FieldTable<ValueCurveExample2>& table);
  void OnCreate() override;
  void OnUpdate() override;

 private:
  float _timer = 0.0f;
  Vec3 lastTransformPos{0.0f};
};

}  // namespace larkspin
