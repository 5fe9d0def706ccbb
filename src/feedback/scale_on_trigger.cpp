/*
 * Keeps two absolute scales, the prop's own and the swollen one, both worked out once at the
 * start. Entering and leaving by the player each fire a tween to one of them, so a swelling cut
 * short still returns to the exact original.
 */
#include "feedback/scale_on_trigger.h"

#include "items/tags.h"
#include "platform/scene_files/component_registry.h"
#include "platform/core/scene.h"
#include "platform/triggers/trigger_volume.h"
#include "platform/sequences/tweens.h"

namespace larkspin {

void ScaleOnTrigger::Describe(FieldTable<ScaleOnTrigger>& table) {
  table.Field("objToScale", &ScaleOnTrigger::objToScale)
      .Field("targetScale", &ScaleOnTrigger::targetScale)
      .Field("duration", &ScaleOnTrigger::duration)
      .Field("ease", &ScaleOnTrigger::ease);
}

void ScaleOnTrigger::OnStart() {
  if (!objToScale) objToScale = &Object();
  // Must be read before any tween runs, or a half-swollen scale would become the one to return to.
  actualScale = objToScale->Node().LocalScale();
  // Turns the factor into an absolute scale: 1.2 on a prop scaled 2 gives 2.4. Running this twice
  // would multiply twice.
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
