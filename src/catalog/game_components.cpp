#include "catalog/game_components.h"

#include "items/game_controller.h"
#include "items/item_collectable.h"
#include "items/item_stack_holder.h"
#include "items/object_pool.h"
#include "items/on_object_disable.h"
#include "platform/component_registry.h"
#include "ui/indicator_ui.h"

namespace larkspin {

void RegisterGameComponents() {
  RegisterEngineComponents();
  ComponentRegistry& registry = ComponentRegistry::Global();

  registry.AddRecord<ItemStackHolder::OffsetGrid>("OffsetGrid");
  registry.Add<ItemStackHolder>("ItemStackHolder");
  registry.Add<ItemCollectable>("ItemCollectable");
  registry.Add<OnObjectDisable>("OnObjectDisable");
  registry.Add<ObjectPool>("ObjectPool");
  registry.AddRecord<GameController::Inventory>("GameController.Inventory");
  registry.Add<GameController>("GameController");

  registry.Add<IndicatorUI>("IndicatorUI");
}

}  // namespace larkspin
