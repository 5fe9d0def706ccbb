#include "player/container_trigger.h"

#include "items/game_globals.h"
#include "items/item_stack_holder.h"
#include "items/tags.h"
#include "platform/scene_files/component_registry.h"
#include "platform/core/scene_object.h"
#include "platform/triggers/trigger_volume.h"
#include "player/player_activities.h"

namespace larkspin {

namespace {

// The last breath of a sequence that has nothing to do.
constexpr float kEndingWait = 0.001f;

}  // namespace

void ContainerTrigger::Describe(FieldTable<ContainerTrigger>& table) {
  table.Field("itemStackHold", &ContainerTrigger::itemStackHold).Field("waitInItem", &ContainerTrigger::waitInItem);
}

// Two player volumes entering start two sequences that take turns; leaving stops both.
void ContainerTrigger::OnTriggerEnter(TriggerVolume& other) {
  if (!other.Object().CompareTag(tags::Player)) return;
  playerActivities = other.Object().GetComponent<PlayerActivities>();
  StartSequence("WaitAndLoad", WaitAndLoad());
}

void ContainerTrigger::OnTriggerLeave(TriggerVolume& other) {
  if (other.Object().CompareTag(tags::Player)) StopSequence("WaitAndLoad");
}

Sequence ContainerTrigger::WaitAndLoad() {
  co_await Wait(GameGlobals::stayDelayOnTrigger);
  if (!playerActivities) {
    co_await Wait(kEndingWait);
    co_return;
  }
  for (;;) {
    if (playerActivities->AddIfPlayerStackNotFull()) {
      co_await Wait(kEndingWait);
      co_return;
    }
    // A point without a source is a fault of the scene; it hands out nothing.
    if (!itemStackHold) co_return;
    if (SceneNode* item = itemStackHold->GetRemoveItem()) playerActivities->AddItemToStack(item);
    itemStackHold->ShowIndicator(false);
    co_await Wait(GameGlobals::waitInItem);
  }
}

}  // namespace larkspin
