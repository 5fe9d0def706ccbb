#pragma once
// A display table as the table registry sees it: the kind of jewel it sells and the amount at
// which an unlock binding may open it. The table is open while its object is active in the scene.

#include <cstdint>

#include "items/item_type.h"
#include "platform/core/component.h"

namespace larkspin {

template <class T>
class FieldTable;

class Table : public Component {
 public:
  // Set by the scene file.
  ItemType tableType = ItemType::Diamond;
  std::int32_t amountToUnlock = 0;

  static void Describe(FieldTable<Table>& table);

  bool IsOpen() const;
};

}  // namespace larkspin
