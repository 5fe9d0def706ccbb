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
  // Set by the scene file.
  ItemType ItemName = ItemType::Diamond;
  std::int32_t ItemQuantity = 0;
  std::string demandSprite;
  bool demandFulfilled = false;

  // Set by scene files but read by nothing: kept so the files load as written.
  WaypointPath* pathToItem = nullptr;

  static void Describe(FieldTable<Demand>& table);
};

}  // namespace larkspin
