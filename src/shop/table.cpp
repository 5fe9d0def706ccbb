#include "shop/table.h"

#include "platform/component_registry.h"
#include "platform/scene_object.h"

namespace larkspin {

void Table::Describe(FieldTable<Table>& table) {
  table.Field("tableType", &Table::tableType).Field("amountToUnlock", &Table::amountToUnlock);
}

bool Table::IsOpen() const { return Object().ActiveInScene(); }

}  // namespace larkspin
