#pragma once
// The loading spot in front of a machine or a display table. While the player stands in its
// volume the station takes items of one kind off the player's back into its input stack, one
// every 0.1 s after a first 0.3 s, as long as the machine behind it still has a free place
// waiting in the output stack for every item it holds; when it has not, the output stack's max
// marker shows.
//
// The gate `canSendItem` closes on every item handed to a ring or crown machine and every stone
// thrown into the press, and only the machine reopens it (CanSendItem(true)) once it is ready
// for the next. A table bypasses both the gate and the count. The press's station also feeds the
// stones of its pile into the press one at a time.
//
// The station's volume is off for the first second after each enabling, so a player already
// standing in it is noticed only when the volume comes back on.

#include "items/item_type.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/sequences/value_curve.h"
#include "production/activity_type.h"

namespace larkspin {

template <class T>
class FieldTable;
class ItemStackHolder;
class PlayerActivities;

class MachineActivities : public Component {
 public:
  // Set by the scene file.
  SceneObject* diamondMachinePress = nullptr;  // where each stone flies into the press
  Vec3 lerpOffset{0.0f, 0.1f, 0.0f};
  ValueCurve lerpCurve;
  ActivityType activity = ActivityType::None;
  bool isStoreTable = false;
  ItemType requiredItem = ItemType::Stone;
  ItemStackHolder* itemStackHold = nullptr;  // the input stack
  ItemStackHolder* outPutStack = nullptr;    // where the products end up; its marker is the max marker

  static void Describe(FieldTable<MachineActivities>& table);
  // The stacking loop, the player's visit and the next visit before the last one's wait is over.
  std::size_t SequencesAtOnce() const override { return 3; }

  void OnCreate() override;
  void OnEnable() override;
  void OnTriggerEnter(TriggerVolume& other) override;
  void OnTriggerLeave(TriggerVolume& other) override;

  // Flies one stone from the pile into the press and closes the gate. None does nothing.
  void LerpItemToMachine(SceneNode* item);
  std::int32_t GetTotalItemInMachine() const { return totalItemsInMachine; }
  void OnitemAddedMachine() { ++totalItemsInMachine; }
  // A product has landed in the output stack.
  void OnItemRemoveMachine();
  void CanSendItem(bool yes) { canSendItem = yes; }

 private:
  void CanGetTrigger();
  void UpdateIndicatorUI();
  void ShowDisplayMax();
  void HideMaxLimit();
  SceneNode* GetItemFromPlayer();
  // Free output places not yet promised to an item inside the machine.
  std::int32_t UnpromisedSlots() const;
  bool HasStacks() const { return itemStackHold && outPutStack; }
  Sequence WaitAndLoad();
  Sequence DiamondMachineStacking();

  bool canSendItem = true;
  PlayerActivities* playerActivity = nullptr;
  TriggerVolume* collider = nullptr;
  std::int32_t totalItemsInMachine = 0;
};

}  // namespace larkspin
