#pragma once
// Switches the game's logging off when the game scene is created, and holds a diamond template.
//
// Its `Inventory` is not the unlock chain's (economy/inventory.h, listed by InventoryManager):
// it is a record of name, object and price that scene files fill and nothing reads.

#include <string>
#include <vector>

#include "platform/core/component.h"

namespace larkspin {

template <class T>
class FieldTable;

class GameController : public Component {
 public:
  struct Inventory {
    std::string itemName;
    SceneObject* obj = nullptr;
    std::int32_t price = 0;

    static void Describe(FieldTable<Inventory>& table);
  };

  static GameController* Instane;

  // Set by the scene file.
  SceneObject* diamondTemplate = nullptr;

  // Set by scene files but read by nothing: kept so the files load as written.
  std::vector<Inventory> inventory;

  ~GameController() override;
  static void Describe(FieldTable<GameController>& table);

  void OnCreate() override;

  // A fresh copy of the diamond template, not pooled; none without a template.
  SceneObject* GetNewDiamond();
};

}  // namespace larkspin
