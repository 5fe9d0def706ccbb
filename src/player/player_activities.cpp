/*
 * Passes items on and off the carried stack, then refreshes the carry pose and the stack's
 * indicator. Adding goes through AddItemToStack, and both ways of taking end in Detached. The pose
 * is set through PlayerMovement::Instance and its animator, and is skipped while either is absent.
 * Without a stack the count is 0 and both getters return null.
 */
#include "player/player_activities.h"

#include "feedback/sound_manager.h"
#include "feedback/vibration_manager.h"
#include "items/item_stack_holder.h"
#include "items/tags.h"
#include "platform/scene_files/component_registry.h"
#include "platform/core/named_pool.h"
#include "platform/core/scene_object.h"
#include "platform/triggers/trigger_volume.h"
#include "player/player_animator.h"
#include "player/player_movement.h"

namespace larkspin {

void PlayerActivities::Describe(FieldTable<PlayerActivities>& table) {
  table.Field("playerCashPos", &PlayerActivities::playerCashPos)
      .Field("itemStackHold", &PlayerActivities::itemStackHold);
}

void PlayerActivities::OnCreate() {
  if (!itemStackHold) itemStackHold = Object().GetComponentInChildren<ItemStackHolder>();
}

void PlayerActivities::OnTriggerEnter(TriggerVolume& other) {
  SceneObject& touched = other.Object();
  if (touched.CompareTag(tags::Stone)) return;
  if (touched.CompareTag(tags::Cash)) {
    if (NamedPool* pool = NamedPool::Instance()) pool->Return(touched);
  }
}

std::int32_t PlayerActivities::TotalItemsInPlayerStack() const {
  return itemStackHold ? itemStackHold->GetTotalCollectedItems() : 0;
}

// Without a stack the player counts as full, so nothing is handed to a stack that is not there.
bool PlayerActivities::AddIfPlayerStackNotFull() const { return !itemStackHold || itemStackHold->IsStackFull(); }

// The vibration and the pop go only with an item that was really added; the pose and indicator are
// refreshed even when the stack was full.
void PlayerActivities::AddItemToStack(SceneNode* obj) {
  if (!itemStackHold) return;
  if (!itemStackHold->IsStackFull()) {
    itemStackHold->AddNewItem(obj);
    if (VibrationManager::instance) VibrationManager::instance->MediumVibration();
    if (SoundManager::instance) SoundManager::instance->PlayPopUpSound();
  }
  UpdatePlayerGrabAnim();
  itemStackHold->ShowIndicator(true);
}

SceneNode* PlayerActivities::GetItemFromPlayer(ItemType item) {
  return itemStackHold ? Detached(itemStackHold->GetRemoveItem(item)) : nullptr;
}

SceneNode* PlayerActivities::GetItemFromPlayer() {
  return itemStackHold ? Detached(itemStackHold->GetRemoveItem()) : nullptr;
}

// Also runs when the stack gave nothing: the reparenting is skipped, the refresh is not. It uses
// itemStackHold untested, so a caller must have checked it first, as both getters do.
SceneNode* PlayerActivities::Detached(SceneNode* item) {
  if (item) item->SetParent(nullptr, true);
  // The removal ran while this call's argument was evaluated, so the count read here is the one
  // after it.
  UpdatePlayerGrabAnim();
  itemStackHold->ShowIndicator(true);
  return item;
}

// The character holds its arms out while it carries anything.
void PlayerActivities::UpdatePlayerGrabAnim() {
  PlayerMovement* movement = PlayerMovement::Instance;
  if (movement && movement->playerAnimator) movement->playerAnimator->OnHoldObject(TotalItemsInPlayerStack() > 0);
}

}  // namespace larkspin
