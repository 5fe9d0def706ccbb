#pragma once
// The door to the stack on the player's back: other parts of the shop put items on it and take
// them off through here, so that the carry pose, the full marker and the pick-up feedback (a
// medium vibration and a pop) always go with the change. Notes the player touches are sent back
// to the pool at once.

#include "items/item_type.h"
#include "platform/core/component.h"

namespace larkspin {

template <class T>
class FieldTable;
class ItemStackHolder;

class PlayerActivities : public Component {
 public:
  // Set by the scene file.
  // Designer-set, else the first stack on the player or below it.
  ItemStackHolder* itemStackHold = nullptr;

  // Set by scene files but read by nothing: kept so the files load as written.
  SceneObject* playerCashPos = nullptr;

  static void Describe(FieldTable<PlayerActivities>& table);

  void OnCreate() override;
  void OnTriggerEnter(TriggerVolume& other) override;

  std::int32_t TotalItemsInPlayerStack() const;
  // True when the stack is FULL, despite the name: pick-up points stop handing items over then.
  bool AddIfPlayerStackNotFull() const;
  // A full stack leaves `obj` where it is; callers check first.
  void AddItemToStack(SceneNode* obj);
  // The item comes off detached, keeping its place in the world; the caller stacks it at once.
  SceneNode* GetItemFromPlayer(ItemType item);
  SceneNode* GetItemFromPlayer();

 private:
  SceneNode* Detached(SceneNode* item);
  void UpdatePlayerGrabAnim();
};

}  // namespace larkspin
