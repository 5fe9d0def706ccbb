/*
 * Answers which tables and machines are open by scanning the scene's lists, and opens tables by
 * activating their objects. The customer spawner reaches it through `instance`, which is null
 * until OnCreate has run, so callers test it first. Null entries in the lists count as closed.
 */
#include "shop/table_handler.h"

#include <algorithm>

#include "platform/scene_files/component_registry.h"
#include "platform/core/scene_object.h"
#include "shop/table.h"

namespace larkspin {

TableHandler* TableHandler::instance = nullptr;

namespace {

bool IsOpen(const Table* table) { return table && table->IsOpen(); }

}  // namespace

TableHandler::~TableHandler() {
  if (instance == this) instance = nullptr;
}

void TableHandler::Describe(FieldTable<TableHandler>& table) {
  table.Field("tables", &TableHandler::tables)
      .Field("count", &TableHandler::count)
      .Field("machines", &TableHandler::machines)
      .Operation("UnlockTable", &TableHandler::UnlockTable);
}

void TableHandler::OnCreate() { instance = this; }

bool TableHandler::IsTableUnlocked(ItemType item) const {
  return std::any_of(tables.begin(), tables.end(),
                     [item](const Table* table) { return IsOpen(table) && table->tableType == item; });
}

std::int32_t TableHandler::TotalUnlockedTables() const {
  return static_cast<std::int32_t>(std::count_if(tables.begin(), tables.end(), IsOpen));
}

std::int32_t TableHandler::TotalUnlockedMachines() const {
  return static_cast<std::int32_t>(std::count_if(machines.begin(), machines.end(), [](const SceneObject* machine) {
    return machine && machine->ActiveInScene();
  }));
}

Table* TableHandler::GetTable(std::int32_t tableNo) const {
  if (tableNo < 0 || static_cast<std::size_t>(tableNo) >= tables.size()) return nullptr;
  return tables[static_cast<std::size_t>(tableNo)];
}

// Opens at most one table a call, in list order rather than by price: with amounts 0, 80 and 50
// and an `amount` of 100, the first call opens the 80 table and the next the 50.
void TableHandler::UnlockTable(std::int32_t amount) {
  for (std::size_t i = 1; i < tables.size(); ++i) {
    Table* table = tables[i];
    if (!table || table->amountToUnlock > amount || table->IsOpen()) continue;
    table->Object().SetActive(true);
    return;
  }
}

}  // namespace larkspin
