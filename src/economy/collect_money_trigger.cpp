#include "economy/collect_money_trigger.h"

#include "economy/cash_manager.h"
#include "economy/coin_anim.h"
#include "economy/player_cash.h"
#include "feedback/sound_manager.h"
#include "items/game_globals.h"
#include "items/item_collectable.h"
#include "items/item_stack_holder.h"
#include "items/tags.h"
#include "platform/scene_files/component_registry.h"
#include "platform/core/scene_object.h"
#include "platform/triggers/trigger_volume.h"
#include "player/player_activities.h"
#include "ui/ui_manager.h"

namespace larkspin {

namespace {

const Vec3 kNoteTilt{-30.0f, 0.0f, -45.0f};

}  // namespace

void CollectMoneyTrigger::Describe(FieldTable<CollectMoneyTrigger>& table) {
  table.Field("itemLerpTime", &CollectMoneyTrigger::itemLerpTime)
      .Field("lerpOffset", &CollectMoneyTrigger::lerpOffset)
      .Field("lerpCurve", &CollectMoneyTrigger::lerpCurve)
      .Field("ItemStackHolder", &CollectMoneyTrigger::ItemStackHolder)
      .Field("moneyIcon", &CollectMoneyTrigger::moneyIcon)
      .Field("onNoteCollected", &CollectMoneyTrigger::onNoteCollected);
}

void CollectMoneyTrigger::OnStart() {
  if (UIManager::instance) ui_element_object = UIManager::instance->coinTransform;
}

void CollectMoneyTrigger::OnTriggerEnter(TriggerVolume& other) {
  if (!other.Object().CompareTag(tags::Player)) return;
  if (!playerActivities) playerActivities = other.Object().GetComponent<PlayerActivities>();
  StartSequence("WaitAndLoad", WaitAndLoad());
}

void CollectMoneyTrigger::OnTriggerLeave(TriggerVolume& other) {
  if (other.Object().CompareTag(tags::Player)) StopSequence("WaitAndLoad");
}

Sequence CollectMoneyTrigger::WaitAndLoad() {
  // A zone without a stack is a fault of the scene; it hands out nothing.
  if (!ItemStackHolder) co_return;
  std::int32_t totalItems = ItemStackHolder->GetTotalCollectedItems();
  for (;;) {
    // An empty stack is looked at again after the same pause, as the pick-up points do, so
    // notes a customer lays while the player waits on the pad are collected without stepping
    // off and on again. The run ends when the player leaves.
    if (totalItems <= 0) {
      co_await Wait(GameGlobals::cashGrabDelay);
      totalItems = ItemStackHolder->GetTotalCollectedItems();
      continue;
    }
    if (playerActivities) {
      if (SceneNode* note = ItemStackHolder->GetRemoveItem()) {
        Collect(*note);
        --totalItems;
      }
      // Counted down to nothing: look again, for notes laid down meanwhile.
      if (totalItems <= 0) totalItems = ItemStackHolder->GetTotalCollectedItems();
    }
    co_await Wait(GameGlobals::cashGrabDelay);
  }
}

void CollectMoneyTrigger::Collect(SceneNode& note) {
  if (auto* item = note.Object().GetComponent<ItemCollectable>()) {
    item->SetNewCurve(lerpCurve, lerpOffset);
    item->StopLerping();
    item->SetTimeToLerp(GameGlobals::cashGrabDelay);
  }
  note.SetParent(nullptr);
  note.SetLocalEulerAngles(kNoteTilt);
  if (auto* flight = note.Object().GetComponent<CoinAnim>(); flight && ui_element_object)
    flight->MoveToCanvas(ui_element_object->Node(), 0);
  if (SoundManager::instance) SoundManager::instance->PlayRewardSound();
  if (CashManager::Instance) {
    CashManager::Instance->AddCash(kCashPerNote, CashCause::NoteCollected);
    if (PlayerCash::instance) PlayerCash::instance->UpdateCash();
  }
  if (moneyIcon) moneyIcon->SetActive(false);
  onNoteCollected.Invoke();
}

}  // namespace larkspin
