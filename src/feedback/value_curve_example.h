#pragma once
// Tints its object red as `target` comes closer than `minDistance`: the red is `animCurve` at
// the closeness (0 at the edge, 1 touching). It starts black; beyond the edge the colour stays
// as it last was.

#include "platform/core/component.h"
#include "platform/sequences/value_curve.h"

namespace larkspin {

template <class T>
class FieldTable;
class ShapeRenderer;

class ValueCurveExample : public Component {
 public:
  // Set by the scene file.
  SceneObject* target = nullptr;
  ValueCurve animCurve;
  float minDistance = 5.0f;

  static void Describe(FieldTable<ValueCurveExample>& table);
  void OnStart() override;
  void OnUpdate() override;

 private:
  ShapeRenderer* _renderer = nullptr;
};

}  // namespace larkspin
