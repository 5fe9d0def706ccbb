#include "production/machine_activities.h"

#include <algorithm>

#include "feedback/sound_manager.h"
#include "feedback/vibration_manager.h"
#include "items/game_globals.h"
#include "items/item_collectable.h"
#include "items/item_stack_holder.h"
#include "items/tags.h"
#include "platform/scene_files/component_registry.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/triggers/trigger_volume.h"
#include "player/player_activities.h"

namespace larkspin {

namespace {

// The station's volume stays off this long after enabling.
constexpr float kTriggerOffAfterEnable = 1.0f;
// How often the press's feed looks at an empty pile.
constexpr float kEmptyPileCheck = 1.0f;
// The last breath of a sequence that has nothing to do.
constexpr float kEndingWait = 0.001f;
// A stone lies in the press sideways.
const Vec3 kStoneInPressAngles{0.0f, 90.0f, 0.0f};

}  // namespace

void MachineActivities::Describe(FieldTable<MachineActivities>& table) {
  table.Field("diamondMachinePress", &MachineActivities::diamondMachinePress)
      .Field("lerpOffset", &MachineActivities::lerpOffset)
      .Field("lerpCurve", &MachineActivities::lerpCurve)
      .Field("activity", &MachineActivities::activity)
      .Field("isStoreTable", &MachineActivities::isStoreTable)
      .Field("requiredItem", &MachineActivities::requiredItem)
      .Field("itemStackHold", &MachineActivities::itemStackHold)
      .Field("outPutStack", &MachineActivities::outPutStack);
}

void MachineActivities::OnCreate() {
  collider = Object().GetComponent<TriggerVolume>();
  if (!itemStackHold) spdlog::warn("station '{}': itemStackHold is not set; expected its input stack", Object().Path());
  if (!outPutStack) spdlog::warn("station '{}': outPutStack is not set; expected the machine's output stack", Object().Path());
}

void MachineActivities::OnEnable() {
  if (collider) collider->SetEnabled(false);
  Invoke("CanGetTrigger", kTriggerOffAfterEnable, [this] { CanGetTrigger(); });
  canSendItem = true;
  UpdateIndicatorUI();
  StartSequence("DiamondMachineStacking", DiamondMachineStacking());
}

void MachineActivities::CanGetTrigger() {
  if (collider) collider->SetEnabled(true);
}

void MachineActivities::OnTriggerEnter(TriggerVolume& other) {
  if (other.Object().CompareTag(tags::Player)) {
    playerActivity = other.Object().GetComponent<PlayerActivities>();
    StartSequence("WaitAndLoad", WaitAndLoad());
  }
  UpdateIndicatorUI();
}

void MachineActivities::OnTriggerLeave(TriggerVolume& other) {
  if (other.Object().CompareTag(tags::Player)) StopSequence("WaitAndLoad");
  UpdateIndicatorUI();
}

void MachineActivities::OnItemRemoveMachine() { totalItemsInMachine = std::max(totalItemsInMachine - 1, 0); }

std::int32_t MachineActivities::UnpromisedSlots() const { return outPutStack->EmptyStackSlots() - totalItemsInMachine; }

Sequence MachineActivities::WaitAndLoad() {
  co_await Wait(GameGlobals::stayDelayOnTrigger);
  if (!playerActivity || !HasStacks()) {
    co_await Wait(kEndingWait);
    co_return;
  }
  const bool isPress = activity == ActivityType::DiamondMachine;
  // After a pass that took nothing from a machine the marker is brought up to date first.
  bool refreshMarker = false;
  for (;;) {
    if (refreshMarker) UpdateIndicatorUI();
    refreshMarker = true;
    if (isPress && !itemStackHold->IsStackFull()) {
      // The press's pile takes stones whatever the gate says; the feed minds the gate.
      if (playerActivity->TotalItemsInPlayerStack() >= 1) GetItemFromPlayer();
    } else if (!outPutStack->IsStackFull() && !isPress) {
      refreshMarker = false;
      if ((canSendItem && UnpromisedSlots() > 0) || isStoreTable) {
        if (playerActivity->TotalItemsInPlayerStack() >= 1) {
          SceneNode* item = GetItemFromPlayer();
          if (item && !isStoreTable) OnitemAddedMachine();
        }
      }
      UpdateIndicatorUI();
    }
    co_await Wait(GameGlobals::waitTimeLerp);
  }
}

SceneNode* MachineActivities::GetItemFromPlayer() {
  SceneNode* item = playerActivity->GetItemFromPlayer(requiredItem);
  if (!item) return nullptr;
  if (activity != ActivityType::DiamondMachine) canSendItem = false;
  itemStackHold->AddNewItem(item);
  // The machine's volume consumes what carries this tag; the item's own tag comes back when it
  // next goes through the pool. Its volume must be on to reach the machine during the flight.
  item->Object().SetTag(tags::StoneUpdate);
  if (auto* collectable = item->Object().GetComponent<ItemCollectable>()) collectable->EnableCollider(true);
  UpdateIndicatorUI();
  if (VibrationManager::instance) VibrationManager::instance->MediumVibration();
  if (SoundManager::instance) SoundManager::instance->PlayPopUpSound();
  return item;
}

// Runs on every station. A ring or crown station keeps its gate closed from the moment it takes a
// diamond until the machine has consumed it, so it normally finds its intake empty whenever the
// gate is open. Without a press node nothing is taken: there is nowhere to throw it.
Sequence MachineActivities::DiamondMachineStacking() {
  for (;;) {
    if (!HasStacks() || itemStackHold->IsStackEmpty()) {
      co_await Wait(kEmptyPileCheck);
      continue;
    }
    if (canSendItem && UnpromisedSlots() > 0 && diamondMachinePress) {
      if (SceneNode* item = itemStackHold->GetRemoveItem(requiredItem)) {
        LerpItemToMachine(item);
        OnitemAddedMachine();
      }
    }
    co_await Wait(GameGlobals::waitTimeLerp);
  }
}

void MachineActivities::LerpItemToMachine(SceneNode* item) {
  if (!item || !diamondMachinePress) return;
  item->SetParent(&diamondMachinePress->Node(), true);
  item->SetLocalEulerAngles(kStoneInPressAngles);
  if (auto* collectable = item->Object().GetComponent<ItemCollectable>()) {
    collectable->SetNewCurve(lerpCurve, lerpOffset);
    collectable->StopLerping();
    collectable->SetTimeToLerp(GameGlobals::waitTimeLerp);
    collectable->LerpToStack(Vec3(0.0f));
    // On during the flight, so that the stone crosses the press's volume.
    collectable->EnableCollider(true);
  }
  // Reopened by the press half way through the pressing.
  canSendItem = false;
}

void MachineActivities::UpdateIndicatorUI() {
  if (!HasStacks()) return;
  if (activity == ActivityType::DiamondMachine) {
    outPutStack->ShowIndicator(itemStackHold->IsStackFull(), false);
    return;
  }
  if (!isStoreTable && UnpromisedSlots() < 1)
    ShowDisplayMax();
  else if (outPutStack->IsStackFull())
    ShowDisplayMax();
  else
    HideMaxLimit();
}

void MachineActivities::ShowDisplayMax() { outPutStack->ShowIndicator(true, false); }

void MachineActivities::HideMaxLimit() { outPutStack->ShowIndicator(false, false); }

}  // namespace larkspin
