/*
 * Moves a finished product from its ride to the output stack within one trigger callback. The two
 * scene references are checked separately, so either may be missing.
 */
#include "production/converter_phase2.h"

#include "items/item_stack_holder.h"
#include "items/tags.h"
#include "platform/scene_files/component_registry.h"
#include "platform/core/scene_object.h"
#include "platform/triggers/trigger_volume.h"
#include "production/item_mover.h"
#include "production/machine_activities.h"

namespace larkspin {

void ConverterPhase2::Describe(FieldTable<ConverterPhase2>& table) {
  table.Field("itemStackHold", &ConverterPhase2::itemStackHold)
      .Field("machineActivity", &ConverterPhase2::machineActivity);
}

void ConverterPhase2::OnTriggerEnter(TriggerVolume& other) {
  SceneObject& product = other.Object();
  if (!product.CompareTag(tags::Diamond) && !product.CompareTag(tags::Crown) && !product.CompareTag(tags::Ring))
    return;
  // The ride ends before stacking, since a running ride would go on moving the node each frame.
  if (auto* mover = product.GetComponent<ItemMover>()) mover->StopMoving();
  if (itemStackHold) itemStackHold->AddNewItem(&product.Node());
  // The product now takes a real place, so its promised one is given back: 5 free less 2 inside
  // becomes 4 less 1, still 3.
  if (machineActivity) machineActivity->OnItemRemoveMachine();
}

}  // namespace larkspin
