/*
 * Binds the field names used in scene files to the members of an unlockable entry; `isUnlocked`
 * and `initialScale` are not bound because they are filled in during play.
 */
#include "economy/inventory.h"

#include "platform/scene_files/component_registry.h"

namespace larkspin {

void Inventory::Describe(FieldTable<Inventory>& table) {
  table.Field("item", &Inventory::item)
      .Field("itemTransform", &Inventory::itemTransform)
      .Field("ItemName", &Inventory::ItemName)
      .Field("itemToLink", &Inventory::itemToLink)
      .Field("price", &Inventory::price)
      .Field("isTable", &Inventory::isTable)
      .Field("isMachine", &Inventory::isMachine)
      .Field("DelayTime", &Inventory::DelayTime);
}

}  // namespace larkspin
