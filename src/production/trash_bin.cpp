/*
 * Unloads the player through one sequence that the trigger entry starts and the exit stops. Each
 * pass either moves one item or just waits, so a full bin or a refused item delays the count
 * without lowering it.
 */
#include "production/trash_bin.h"

#include "items/game_globals.h"
#include "items/item_collectable.h"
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

void TrashBin::Describe(FieldTable<TrashBin>& table) {
  table.Field("itemStackHold", &TrashBin::itemStackHold).Field("waitInItem", &TrashBin::waitInItem);
}

void TrashBin::OnTriggerEnter(TriggerVolume& other) {
  if (!other.Object().CompareTag(tags::Player)) return;
  playerActivity = other.Object().GetComponent<PlayerActivities>();
  StartSequence("WaitAndLoad", WaitAndLoad());
}

void TrashBin::OnTriggerLeave(TriggerVolume& other) {
  // What is left of the count is dropped with the sequence; the next entry counts the pile afresh.
  if (other.Object().CompareTag(tags::Player)) StopSequence("WaitAndLoad");
}

Sequence TrashBin::WaitAndLoad() {
  // Without a player component the count is 0 and the loop is skipped, so the pointer is not used
  // below.
  std::int32_t left = playerActivity ? playerActivity->TotalItemsInPlayerStack() : 0;
  while (left > 0) {
    if (itemStackHold && itemStackHold->IsStackFull()) {
      co_await Wait(GameGlobals::waitTimeLerp);
      continue;
    }
    if (SceneNode* item = playerActivity->GetItemFromPlayer()) {
      if (itemStackHold) itemStackHold->AddNewItem(item);
      // On during the toss, so that the item reaches the bin's inner volume.
      item->Object().SetTag(tags::StoneUpdate);
      if (auto* collectable = item->Object().GetComponent<ItemCollectable>()) collectable->EnableCollider(true);
      // Lowered only for an item really taken: with 3 carried and no hold-ups, the passes leave 2,
      // 1, 0.
      --left;
    }
    co_await Wait(GameGlobals::waitTimeLerp);
  }
  co_await Wait(kEndingWait);
}

}  // namespace larkspin
