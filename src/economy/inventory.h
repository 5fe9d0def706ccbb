#pragma once
// One unlockable thing of the shop (a display table, a machine): the object that is active
// exactly while it is unlocked, the node that grows into view when it unlocks, and the name its
// unlock is reported under. InventoryManager lists them; `GameController::Inventory` is an
// unrelated record of the same name that nothing reads.

#include <cstdint>
#include <string>

#include "items/item_type.h"
#include "platform/core/math.h"

namespace larkspin {

template <class T>
class FieldTable;
class SceneObject;

struct Inventory {
  // Set by the scene file.
  SceneObject* item = nullptr;
  // The object whose node is scaled up on unlock and receives the smoke.
  SceneObject* itemTransform = nullptr;
  std::string ItemName;
  bool isMachine = false;
  float DelayTime = 0.5f;  // seconds the grow takes

  // Set by scene files but read by nothing: kept so the files load as written.
  ItemType itemToLink = ItemType::Stone;
  std::int32_t price = 0;
  bool isTable = false;

  // Runtime.
  bool isUnlocked = false;  // set on unlock during play; read by nothing
  // Taken from the node as placed before the first frame: the scale the item grows to.
  Vec3 initialScale{1.0f};

  static void Describe(FieldTable<Inventory>& table);
};

}  // namespace larkspin
