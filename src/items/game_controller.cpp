/*
 * Registers itself as the shared controller at creation, turning logging off in the same step, and
 * copies the diamond template on request. Its destruction clears the pointer but does not turn
 * logging back on.
 */
#include "items/game_controller.h"

#include "platform/scene_files/component_registry.h"
#include "platform/core/instantiate.h"
#include "platform/core/log.h"

namespace larkspin {

GameController* GameController::Instane = nullptr;

GameController::~GameController() {
  // Cleared just while it points here, so a controller created later keeps its place.
  if (Instane == this) Instane = nullptr;
}

void GameController::Inventory::Describe(FieldTable<Inventory>& table) {
  table.Field("itemName", &Inventory::itemName).Field("obj", &Inventory::obj).Field("price", &Inventory::price);
}

void GameController::Describe(FieldTable<GameController>& table) {
  table.Field("inventory", &GameController::inventory).Field("diamondTemplate", &GameController::diamondTemplate);
}

void GameController::OnCreate() {
  Instane = this;
  SetLoggingEnabled(false);
}

SceneObject* GameController::GetNewDiamond() {
  return diamondTemplate ? &Instantiate(*diamondTemplate, nullptr) : nullptr;
}

}  // namespace larkspin
