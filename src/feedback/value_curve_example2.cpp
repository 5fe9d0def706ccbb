/*
 * Advances a clamped timer each frame, turns it into a fraction of the way and sets the world
 * position afresh from both ends, so no error builds up from frame to frame. With either end unset
 * the timer stands still, but the key still works.
 */
#include "feedback/value_curve_example2.h"

#include <algorithm>

#include "platform/scene_files/component_registry.h"
#include "platform/services/key_input.h"
#include "platform/core/scene.h"

namespace larkspin {

void ValueCurveExample2::Describe(FieldTable<ValueCurveExample2>& table) {
  table.Field("targetA", &ValueCurveExample2::targetA)
      .Field("TargetB", &ValueCurveExample2::TargetB)
      .Field("lerpCurve", &ValueCurveExample2::lerpCurve)
      .Field("lerpOffset", &ValueCurveExample2::lerpOffset)
      .Field("lerpTime", &ValueCurveExample2::lerpTime);
}

void ValueCurveExample2::OnCreate() { lastTransformPos = Node().Position(); }

void ValueCurveExample2::OnUpdate() {
  if (targetA && TargetB) {
    _timer = std::min(_timer + GetScene().DeltaTime(), lerpTime);
    // A way of no length is over at once.
    const float t = lerpTime > 0.0f ? _timer / lerpTime : 1.0f;
    const Vec3 a = targetA->Node().Position();
    const Vec3 b = TargetB->Node().Position();
    // With `lerpTime` 3, after 1.5 s this is the midpoint plus `lerpOffset` times the curve at
    // 0.5.
    Node().SetPosition(a + (b - a) * t + lerpOffset * lerpCurve.Evaluate(t));
  }
  // Comes after the carrying, so the frame of the key press ends at the creation position; with
  // both ends set, the next frame is back on the curve near `targetA`.
  if (GetScene().GetServices().keys->GetKeyDown(Key::R)) {
    _timer = 0.0f;
    Node().SetPosition(lastTransformPos);
  }
}

}  // namespace larkspin
