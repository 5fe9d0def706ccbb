#include "app/shop_part.h"

#include "economy/collect_money_trigger.h"
#include "economy/item_unlocker.h"
#include "items/item_stack_holder.h"
#include "platform/core/scene_object.h"
#include "player/container_trigger.h"
#include "player/fill_stack.h"
#include "production/converter.h"
#include "production/machine_activities.h"
#include "production/perform_activity.h"
#include "production/trash_bin.h"
#include "production/trolley_controller.h"
#include "shop/table.h"

namespace larkspin {

namespace {

template <class T>
bool Has(const SceneObject& object) {
  const T* component = object.GetComponent<T>();
  return component && component->IsLive();
}

}  // namespace

bool IsShopPart(const SceneObject& object) {
  return Has<Converter>(object) || Has<Table>(object) || Has<ContainerTrigger>(object) ||
         Has<MachineActivities>(object) || Has<CollectMoneyTrigger>(object) || Has<ItemUnlocker>(object) ||
         Has<FillStack>(object) || Has<TrashBin>(object) || Has<TrolleyController>(object) ||
         Has<PerformActivity>(object);
}

bool HoldsAStack(const SceneObject& object) { return object.GetComponent<ItemStackHolder>() != nullptr; }

}  // namespace larkspin
