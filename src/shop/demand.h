#pragma once
// One thing a customer wants: a kind of jewel and how many, with the icon its panel shows.

#include <cstdint>
#include <string>

#include "items/item_type.h"

namespace larkspin {

template <class T>
class FieldTable;
class WaypointPath;

struct Demand {
  ItemType ItemName = ItemType::Diamond;
  std::int32_t ItemQuantity = 0;
  std::string demandSprite;
  WaypointPath* pathToItem = nullptr;  // read by nothing
  bool demandFulfilled = false;

  static void Describe(FieldTable<Demand>& table);
};

}  // namespace larkspin
