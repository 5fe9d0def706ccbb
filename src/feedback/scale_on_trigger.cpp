#include "feedback/scale_on_trigger.h"

#include "items/tags.h"
#include "platform/component_registry.h"
#include "platform/scene.h"
#include "platform/trigger_volume.h"
#include "platform/tweens.h"

namespace larkspin {

void ScaleOnTrigger::Describe(FieldTable<ScaleOnTrigger>& table) {
  table.Field("objToScale", &ScaleOnTrigger::objToScale)
      .Field("targetScale", &ScaleOnTrigger::targetScale)
      .Field("duration", &ScaleOnTrigger::duration)
      .Field("ease", &ScaleOnTrigger::ease);
}

void ScaleOnTrigger::OnStart() {
  if (!objToScale) objToScale = &Object();
  actualScale = objToScale->Node().LocalScale();
  targetScale *= actualScale;
}

void ScaleOnTrigger::OnTriggerEnter(TriggerVolume& other) {
  if (other.Object().CompareTag(tags::Player)) ScaleTo(targetScale);
}

void ScaleOnTrigger::OnTriggerLeave(TriggerVolume& other) {
  if (other.Object().CompareTag(tags::Player)) ScaleTo(actualScale);
}

void ScaleOnTrigger::ScaleTo(Vec3 scale) {
  Tweens::Of(GetScene()).ScaleLocal(objToScale->Node(), scale, duration, {.ease = ease});
}

}  // namespace larkspin
