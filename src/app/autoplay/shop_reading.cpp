/*
 * Counts the load on the player's back once, on construction, and works out the other figures from
 * the shop's parts at each call. Room is the base figure: SinkRoom sums it over the stations of a
 * kind, and JewelLack joins it with Awaited and takes off the jewels on their way. LackBehind
 * picks the figure that fits a station. Since the back is not counted again, a reading goes stale
 * when the player's load changes.
 */
#include "app/autoplay/shop_reading.h"

#include <algorithm>

#include "app/autoplay/shop_parts.h"
#include "economy/cash_manager.h"
#include "economy/inventory_manager.h"
#include "economy/item_unlocker.h"
#include "items/item_collectable.h"
#include "items/item_stack_holder.h"
#include "platform/core/scene_object.h"
#include "production/machine_activities.h"
#include "shop/customer_controller.h"
#include "shop/demand_manager.h"

namespace larkspin {

namespace {

bool HasStacks(const MachineActivities& station) {
  return station.itemStackHold && station.outPutStack;
}

}  // namespace

// Children without an ItemCollectable are left out of total too, and a kind's number must be below
// the four places of byKind.
KindCounts CountKinds(const ItemStackHolder& stack) {
  KindCounts counts;
  for (const SceneNode* item : stack.Node().Children()) {
    if (const auto* collectable = item->Object().GetComponent<ItemCollectable>()) {
      ++counts.byKind[static_cast<std::size_t>(collectable->Item)];
      ++counts.total;
    }
  }
  return counts;
}

std::optional<ItemType> TopKind(const ItemStackHolder& stack) {
  const auto& items = stack.Node().Children();
  if (items.empty()) return std::nullopt;
  const auto* collectable = items.back()->Object().GetComponent<ItemCollectable>();
  if (!collectable) return std::nullopt;
  return collectable->Item;
}

// The parts are held by reference and must outlive the reading.
ShopReading::ShopReading(const ShopParts& parts, const ItemStackHolder& back)
    : parts_(parts), back_(CountKinds(back)), free_(std::max(0, back.EmptyStackSlots())) {}

std::int32_t ShopReading::Room(const MachineActivities& station) const {
  if (!station.IsLive() || !HasStacks(station)) return 0;
  if (station.activity == ActivityType::DiamondMachine) {
    return std::max(0, station.itemStackHold->EmptyStackSlots());
  }
  const std::int32_t outputFree = station.outPutStack->EmptyStackSlots();
  if (station.isStoreTable) return std::max(0, outputFree);
  // Each item inside will need an output place: 6 free with 4 inside leaves room for 2, and 3 free
  // with 5 inside gives 0, not -2.
  return std::max(0, outputFree - station.GetTotalItemInMachine());
}

std::int32_t ShopReading::SinkRoom(ItemType kind) const {
  std::int32_t room = 0;
  for (const MachineActivities* station : parts_.stations) {
    if (station->requiredItem == kind) room += Room(*station);
  }
  // May go below zero: room for 3 with 5 on the back gives -2, two more than the stations can
  // take.
  return room - back_.Of(kind);
}

bool ShopReading::AnyStationTakes(ItemType kind) const {
  return std::any_of(parts_.stations.begin(), parts_.stations.end(), [&](const MachineActivities* station) {
    return station->IsLive() && HasStacks(*station) && station->requiredItem == kind;
  });
}

bool ShopReading::NextUnlockTakes(ItemType kind) const {
  const ItemUnlocker* spot = ShownSpot();
  const InventoryManager* inventory = parts_.inventory;
  if (!spot || !inventory || spot->ItemIndex < 0 ||
      static_cast<std::size_t>(spot->ItemIndex) >= inventory->inventory.size()) {
    return false;
  }
  const SceneObject* item = inventory->inventory[static_cast<std::size_t>(spot->ItemIndex)].item;
  if (!item) return false;
  // Stations are matched on or beneath the unlocked item's node and not asked whether they are
  // live, as the unlock is what brings them into play.
  return std::any_of(parts_.stations.begin(), parts_.stations.end(), [&](const MachineActivities* station) {
    const SceneNode& node = station->Node();
    return station->requiredItem == kind && (&node == &item->Node() || node.IsChildOf(item->Node()));
  });
}

// Two customers still wanting 2 and 3 with 1 jewel on the tables give 4. Stock beyond the demand
// gives 0, so it never lowers a lack built on this figure.
std::int32_t ShopReading::Awaited(ItemType kind) const {
  if (!parts_.customers) return 0;
  std::int32_t awaited = 0;
  for (const CustomerController* customer : parts_.customers->activeCustomers) {
    if (!customer->IsLive()) continue;
    const auto inPlay = static_cast<std::size_t>(customer->DemandsInPlay());
    for (std::size_t index = 0; index < inPlay; ++index) {
      const Demand& wanted = customer->demand[index];
      if (wanted.demandFulfilled || wanted.ItemName != kind) continue;
      // The demand being served has had demandCount of its jewels already.
      const bool current = static_cast<std::int32_t>(index) == customer->totalDemand;
      awaited += std::max(0, wanted.ItemQuantity - (current ? customer->demandCount : 0));
    }
  }
  for (const MachineActivities* station : parts_.stations) {
    if (station->IsLive() && HasStacks(*station) && station->isStoreTable && station->requiredItem == kind) {
      awaited -= station->outPutStack->GetTotalCollectedItems();
    }
  }
  return std::max(0, awaited);
}

// With 3 awaited, 1 on the back, 4 free table places, and a machine holding 2 in its output and 1
// inside, the lack is 3 - 1 + 4 - 3 = 3. The result is not cut at zero, so a negative one means
// more jewels under way than are needed.
std::int32_t ShopReading::JewelLack(ItemType kind) const {
  std::int32_t lack = Awaited(kind) - back_.Of(kind);
  for (const MachineActivities* station : parts_.stations) {
    if (!station->IsLive() || !HasStacks(*station)) continue;
    if (station->isStoreTable && station->requiredItem == kind) {
      lack += Room(*station);
    } else if (!station->isStoreTable && parts_.ProductOf(*station) == kind) {
      lack -= station->outPutStack->GetTotalCollectedItems() + station->GetTotalItemInMachine();
    }
  }
  return lack;
}

std::int32_t ShopReading::LackBehind(const MachineActivities& station) const {
  // What customers await is counted per kind, so two tables of one kind each get the whole of it.
  // The back is not taken off here, unlike in JewelLack.
  if (station.isStoreTable) return Room(station) + Awaited(station.requiredItem);
  if (station.activity == ActivityType::DiamondMachine) return 0;
  return JewelLack(parts_.ProductOf(station));
}

// No cash manager reads as 0, the same as an empty purse; ShopParts::Balance keeps the two apart.
std::int32_t ShopReading::Balance() const { return parts_.cash ? parts_.cash->GetTotalCash() : 0; }

// If several spots are live, the first in scan order wins.
const ItemUnlocker* ShopReading::ShownSpot() const {
  for (const ItemUnlocker* spot : parts_.spots) {
    if (spot->IsLive()) return spot;
  }
  return nullptr;
}

}  // namespace larkspin
