/*
 * Turns a stack of notes into balance on a timer. Entering the volume stores the stack's size in
 * `count`, and MoveMoney takes off and pays one note per pause until the count or the stack runs
 * out.
 */
#include "economy/cash_lerp_trigger.h"

#include "economy/cash_manager.h"
#include "economy/move_to_top.h"
#include "economy/player_cash.h"
#include "items/item_stack_holder.h"
#include "items/tags.h"
#include "platform/scene_files/component_registry.h"
#include "platform/core/named_pool.h"
#include "platform/core/scene_object.h"
#include "platform/triggers/trigger_volume.h"

namespace larkspin {

void CashLerpTrigger::Describe(FieldTable<CashLerpTrigger>& table) {
  table.Field("stackHolder", &CashLerpTrigger::stackHolder).Field("waitInItem", &CashLerpTrigger::waitInItem);
}

void CashLerpTrigger::OnTriggerEnter(TriggerVolume& other) {
  if (!other.Object().CompareTag(tags::Player) || !stackHolder) return;
  // Replaces what an earlier run had left. With 5 notes, 2 of them sent, a new entry sets 3, and
  // both runs count that same 3 down.
  count = stackHolder->GetTotalCollectedItems();
  StartSequence("MoveMoney", MoveMoney());
}

Sequence CashLerpTrigger::MoveMoney() {
  while (count > 0 && stackHolder->GetTotalCollectedItems() > 0) {
    if (SceneNode* note = stackHolder->GetRemoveItem()) {
      if (auto* flight = note->Object().GetComponent<MoveToTop>()) flight->move = true;
      // Off the stack in any case, so that the next note is the next one down.
      NamedPool* pool = NamedPool::Instance();
      note->SetParent(pool ? &pool->Node() : nullptr);
      if (CashManager::Instance) CashManager::Instance->AddCash(kCashPerNote, CashCause::CashLerp);
      if (PlayerCash::instance) PlayerCash::instance->UpdateCash();
      --count;
    }
    // Also reached when no note came off the stack: the count stays as it was and the loop tries
    // again after the pause.
    co_await Wait(waitInItem);
  }
}

}  // namespace larkspin
