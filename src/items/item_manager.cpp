/*
 * Maps an item kind to its worth through a fixed table, keeping no state.
 */
#include "items/item_manager.h"

namespace larkspin {

int ItemManager::GetCashPackValue(ItemType itemType) {
  switch (itemType) {
    case ItemType::Stone: return 1;
    case ItemType::Diamond: return 4;
    case ItemType::Crown: return 5;
    case ItemType::Ring: return 7;
  }
  return 0;
}

}  // namespace larkspin
