/*
 * Paints the object black at the start, then measures the distance to `target` each frame and
 * repaints only while it is inside the range. Without a renderer or a target the update does
 * nothing.
 */
#include "feedback/value_curve_example.h"

#include "platform/scene_files/component_registry.h"
#include "platform/core/scene_object.h"
#include "platform/ui/shape_renderer.h"

namespace larkspin {

void ValueCurveExample::Describe(FieldTable<ValueCurveExample>& table) {
  table.Field("target", &ValueCurveExample::target)
      .Field("animCurve", &ValueCurveExample::animCurve)
      .Field("minDistance", &ValueCurveExample::minDistance);
}

void ValueCurveExample::OnStart() {
  _renderer = Object().GetComponent<ShapeRenderer>();
  if (_renderer) _renderer->SetMainColor({0.0f, 0.0f, 0.0f, 1.0f});
}

void ValueCurveExample::OnUpdate() {
  if (!_renderer || !target) return;
  const float d = Distance(Node().Position(), target->Node().Position());
  // At distance 2 with `minDistance` 5 the curve is read at 0.6. A `minDistance` of 0 never passes
  // the test, so the division is not reached.
  if (d < minDistance) _renderer->SetMainColor({animCurve.Evaluate(1.0f - d / minDistance), 0.0f, 0.0f, 1.0f});
}

}  // namespace larkspin
