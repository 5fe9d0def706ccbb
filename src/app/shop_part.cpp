/*
 * Sorts a scene object into a shop role by the components it carries. ShopPartOf tries the working
 * components first, through FirstOf, and the bin after them, so an object with both counts as
 * Work.
 */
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
#include "shop/table.h"

namespace larkspin {

namespace {

// Returns the first component found in the order of the type list, or null; once one is found, the
// remaining types are not looked up.
template <class... T>
const Component* FirstOf(const SceneObject& object) {
  const Component* found = nullptr;
  ((found = found ? found : object.GetComponent<T>()), ...);
  return found;
}

}  // namespace

ShopPart ShopPartOf(const SceneObject& object) {
  if (const Component* work = FirstOf<Converter, Table, ContainerTrigger, MachineActivities, CollectMoneyTrigger,
                                      ItemUnlocker, FillStack, PerformActivity>(object))
    return {ShopPartRole::Work, work};
  if (const Component* bin = object.GetComponent<TrashBin>()) return {ShopPartRole::Aside, bin};
  // The defaults stand for no part: role None and a null component.
  return {};
}

bool HoldsAStack(const SceneObject& object) { return object.GetComponent<ItemStackHolder>() != nullptr; }

}  // namespace larkspin
