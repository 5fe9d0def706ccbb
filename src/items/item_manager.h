#pragma once

#include "items/item_type.h"

namespace larkspin {

class ItemManager {
 public:
  // Cash units one sold item of the kind is worth: Stone 1, Diamond 4, Crown 5, Ring 7, else 0.
  static int GetCashPackValue(ItemType itemType);
};

}  // namespace larkspin
