/*
 * Ties each field of a demand to the name scene files use for it; the strings must stay when a
 * member is renamed.
 */
#include "shop/demand.h"

#include "platform/scene_files/component_registry.h"
#include "platform/sequences/waypoint_path.h"

namespace larkspin {

void Demand::Describe(FieldTable<Demand>& table) {
  table.Field("ItemName", &Demand::ItemName)
      .Field("ItemQuantity", &Demand::ItemQuantity)
      .Field("demandSprite", &Demand::demandSprite)
      .Field("pathToItem", &Demand::pathToItem)
      .Field("demandFulfilled", &Demand::demandFulfilled);
}

}  // namespace larkspin
