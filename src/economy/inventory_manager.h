#pragma once
// The scene's list of unlockable things and the chain of unlock spots that open them.
//
// Before the first frame it restores the world from the preferences: every item stored as
// unlocked is active and every other inactive, and of the spots only the one at
// `recentUnlockCount` is shown (none once the chain is done). UnlockItem grows an item into view
// with a back-out overshoot and a puff of smoke, reports it to the analytics and to the scene's
// event listener ("unlocked"), and stores it as unlocked at once, before the grow ends.

#include <cstdint>
#include <vector>

#include "economy/inventory.h"
#include "platform/core/component.h"

namespace larkspin {

template <class T>
class FieldTable;

class InventoryManager : public Component {
 public:
  static InventoryManager* instance;

  // Set by the scene file.
  // An item's index is the number in its preference key and in the spot that unlocks it.
  std::vector<Inventory> inventory;
  // The spots of the chain, in unlock order.
  std::vector<SceneObject*> unlockColliders;

  // Runtime.
  // Chained unlocks done so far: the index of the shown spot in `unlockColliders`.
  std::int32_t recentUnlockCount = 0;

  ~InventoryManager() override;
  static void Describe(FieldTable<InventoryManager>& table);

  void OnCreate() override;
  void OnStart() override;

  void UnlockItem(std::int32_t i);
  bool IsItemUnlocked(std::int32_t index) const;
  // Unlocked entries marked as machines.
  std::int32_t TotalUnlockedItems() const;

 private:
  std::int32_t UnlocksStored() const;
  void RecoverUnlockCount();
  void InitParticle(std::int32_t i);
  Inventory* Entry(std::int32_t i);
};

}  // namespace larkspin
