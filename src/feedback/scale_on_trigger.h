#pragma once
// Swells a prop while the player stands in its volume (an unlock spot's base, for instance) and
// shrinks it back when the player leaves. `targetScale` is a factor of the prop's own scale.
// Leaving before the swelling ends starts the way back at once; the later motion wins.

#include "platform/core/component.h"
#include "platform/sequences/ease_type.h"
#include "platform/core/math.h"

namespace larkspin {

template <class T>
class FieldTable;

class ScaleOnTrigger : public Component {
 public:
  // Set by the scene file.
  SceneObject* objToScale = nullptr;  // none: this component's own object
  Vec3 targetScale{1.0f};
  float duration = 1.5f;
  EaseType ease = EaseType::QuadraticInOut;

  static void Describe(FieldTable<ScaleOnTrigger>& table);
  void OnStart() override;
  void OnTriggerEnter(TriggerVolume& other) override;
  void OnTriggerLeave(TriggerVolume& other) override;

 private:
  void ScaleTo(Vec3 scale);

  Vec3 actualScale{1.0f};
};

}  // namespace larkspin
