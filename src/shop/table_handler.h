#pragma once
// The scene's list of display tables and machines. It keeps no state of its own: a table or a
// machine is open exactly while its object is active in the scene, so every question walks the
// lists afresh and a table opened by an unlock spot is seen at the next question.

#include <cstdint>
#include <vector>

#include "items/item_type.h"
#include "platform/core/component.h"

namespace larkspin {

template <class T>
class FieldTable;
class Table;

class TableHandler : public Component {
 public:
  static TableHandler* instance;

  // Set by the scene file.
  std::vector<Table*> tables;
  std::vector<SceneObject*> machines;

  // Set by scene files but read by nothing: kept so the files load as written.
  std::int32_t count = 0;

  ~TableHandler() override;
  static void Describe(FieldTable<TableHandler>& table);

  void OnCreate() override;

  bool IsTableUnlocked(ItemType item) const;
  std::int32_t TotalUnlockedTables() const;
  std::int32_t TotalUnlockedMachines() const;
  // None outside the list.
  Table* GetTable(std::int32_t tableNo) const;
  // Opens the first closed table from the second on whose amountToUnlock is at most `amount`;
  // the first table is open from the start and never considered.
  void UnlockTable(std::int32_t amount);
};

}  // namespace larkspin
