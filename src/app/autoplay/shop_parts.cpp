/*
 * Walks the scene's node tree once, parents before children, and files the components it meets
 * into lists by type. Scan starts the walk, TakeSubtree carries it down, and Take sorts one
 * object, so the lists keep tree order and lookups that want the first match depend on it.
 */
#include "app/autoplay/shop_parts.h"

#include "economy/cash_manager.h"
#include "economy/collect_money_trigger.h"
#include "economy/inventory_manager.h"
#include "economy/item_unlocker.h"
#include "platform/core/scene.h"
#include "platform/triggers/trigger_volume.h"
#include "player/container_trigger.h"
#include "production/converter.h"
#include "production/machine_activities.h"
#include "production/trash_bin.h"
#include "shop/demand_manager.h"
#include "tutorial/game_tutorial_script.h"
#include "tutorial/tutorial_trigger.h"

namespace larkspin {

namespace {

template <class T>
bool Collect(SceneObject& object, std::vector<T*>& into) {
  T* found = object.GetComponent<T>();
  if (found) into.push_back(found);
  return found != nullptr;
}

}  // namespace

std::optional<std::int32_t> ShopParts::Balance() const {
  if (!cash) return std::nullopt;
  return cash->GetTotalCash();
}

// Starting from an empty value makes a second scan replace the first one's pointers rather than
// add to them.
void ShopParts::Scan(Scene& scene) {
  *this = ShopParts();
  for (SceneNode* top : scene.RootNode().Children()) TakeSubtree(*top);
}

void ShopParts::TakeSubtree(SceneNode& node) {
  Take(node.Object());
  for (SceneNode* child : node.Children()) TakeSubtree(*child);
}

void ShopParts::Take(SceneObject& object) {
  // The results are joined with |= because || would skip the later calls after the first hit, and
  // an object with two of these parts would be missing from a list.
  bool acts = Collect(object, stations);
  acts |= Collect(object, pickUps);
  acts |= Collect(object, moneyPads);
  acts |= Collect(object, bins);
  acts |= Collect(object, spots);
  // Converters and tutorial triggers leave acts alone, so their volumes are not avoided on their
  // account.
  Collect(object, converters);
  Collect(object, tutorialTriggers);
  if (acts) {
    if (const auto* volume = object.GetComponent<TriggerVolume>()) errandVolumes.push_back(volume);
  }
  // The first manager met in tree order is kept.
  if (!cash) cash = object.GetComponent<CashManager>();
  if (!tutorial) tutorial = object.GetComponent<GameTutorialScript>();
  if (!inventory) inventory = object.GetComponent<InventoryManager>();
  if (!customers) customers = object.GetComponent<DemandManager>();
}

ItemType ShopParts::ProductOf(const MachineActivities& station) const {
  for (const Converter* converter : converters) {
    if (converter->machineActivity == &station) return converter->jewelType;
  }
  return ItemType::Stone;
}

}  // namespace larkspin
