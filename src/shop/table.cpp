/*
 * Reads a table's open state from its scene object, so activating that object is all
 * TableHandler::UnlockTable needs to do.
 */
#include "shop/table.h"

#include "platform/scene_files/component_registry.h"
#include "platform/core/scene_object.h"

namespace larkspin {

void Table::Describe(FieldTable<Table>& table) {
  table.Field("tableType", &Table::tableType).Field("amountToUnlock", &Table::amountToUnlock);
}

bool Table::IsOpen() const { return Object().ActiveInScene(); }

}  // namespace larkspin
