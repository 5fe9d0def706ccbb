#pragma once
// One unlockable thing of the shop (a display table, a machine): the object that is active
// exactly while it is unlocked, the node that grows into view when it unlocks, and the name its
// unlock is reported under.

#include <cstdint>
#include <string>

#include "items/item_type.h"
#include "platform/core/math.h"

namespace larkspin {

template <class T>
class FieldTable;
class SceneObject;

struct Inventory {
  SceneObject* item = nullptr;
  // The object whose node is scaled up on unlock and receives the smoke.
  SceneObject* itemTransform = nullptr;
  std::string ItemName;
  ItemType itemToLink = ItemType::Stone;  // read by nothing
  std::int32_t price = 0;  // read by nothing
  bool isTable = false;  // read by nothing
  bool isUnlocked = false;  // set on unlock during play; read by nothing
  bool isMachine = false;
  // Taken from the node as placed before the first frame: the scale the item grows to.
  Vec3 initialScale{1.0f};
  float DelayTime = 0.5f;  // seconds the grow takes

  static void Describe(FieldTable<Inventory>& table);
};

}  // namespace larkspin
