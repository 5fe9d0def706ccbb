/*
 * Retires a tagged item that enters the volume, in a fixed order: slot, switch, parent.
 */
#include "production/trash_trigger.h"

#include "items/item_stack_holder.h"
#include "items/tags.h"
#include "platform/scene_files/component_registry.h"
#include "platform/core/scene_object.h"
#include "platform/triggers/trigger_volume.h"

namespace larkspin {

void TrashTrigger::Describe(FieldTable<TrashTrigger>&) {}

void TrashTrigger::OnTriggerEnter(TriggerVolume& other) {
  SceneObject& item = other.Object();
  if (!item.CompareTag(tags::StoneUpdate)) return;
  // The heap is known only through the parent link, so this comes before SetParent cuts it;
  // without a parent or holder the item is simply retired.
  if (SceneNode* heap = item.Node().Parent())
    if (auto* stack = heap->Object().GetComponent<ItemStackHolder>()) stack->GiveBackSlot(item.Node());
  item.SetActive(false);
  item.SetParent(nullptr, true);
}

}  // namespace larkspin
