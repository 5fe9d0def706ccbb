#include "production/trash_trigger.h"

#include "items/tags.h"
#include "platform/component_registry.h"
#include "platform/scene_object.h"
#include "platform/trigger_volume.h"

namespace larkspin {

void TrashTrigger::Describe(FieldTable<TrashTrigger>&) {}

void TrashTrigger::OnTriggerEnter(TriggerVolume& other) {
  SceneObject& item = other.Object();
  if (!item.CompareTag(tags::StoneUpdate)) return;
  item.SetActive(false);
  item.SetParent(nullptr, true);
}

}  // namespace larkspin
