#pragma once
// Switches the game's logging off when the game scene is created, and holds a diamond template.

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

  std::vector<Inventory> inventory;  // read by nothing
  SceneObject* diamondTemplate = nullptr;

  ~GameController() override;
  static void Describe(FieldTable<GameController>& table);

  void OnCreate() override;

  // A fresh copy of the diamond template, not pooled; none without a template.
  SceneObject* GetNewDiamond();
};

}  // namespace larkspin
