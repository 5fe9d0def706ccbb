/*
 * Restores and extends the shop's unlocks from two kinds of stored state: one key per item, and
 * one count of how far the chain of spots has got. OnCreate loads the count, and OnStart repairs
 * it if needed, then sets which items and spots are active and records the scales items grow to.
 * UnlockItem relies on those scales, so it belongs after OnStart. It stores the item's key but
 * leaves the count and the shown spot alone.
 */
#include "economy/inventory_manager.h"

#include <fmt/format.h>

#include "analytics/scene_analytics.h"
#include "economy/item_unlocker.h"
#include "progress/preference_keys.h"
#include "platform/scene_files/component_registry.h"
#include "platform/core/log.h"
#include "platform/core/named_pool.h"
#include "platform/core/scene.h"
#include "platform/sequences/tweens.h"

namespace larkspin {

namespace keys = preference_keys;

namespace {

constexpr std::string_view kSmoke = "SmokeExplosionWhite";

}  // namespace

InventoryManager* InventoryManager::instance = nullptr;

InventoryManager::~InventoryManager() {
  if (instance == this) instance = nullptr;
}

void InventoryManager::Describe(FieldTable<InventoryManager>& table) {
  table.Field("inventory", &InventoryManager::inventory).Field("unlockColliders", &InventoryManager::unlockColliders);
}

void InventoryManager::OnCreate() {
  Preferences& store = *GetScene().GetServices().preferences;
  // Gives a new game an explicit 0; a count that is already stored is kept.
  if (!keys::Has(store, keys::RecentUnlockCount)) keys::Write(store, keys::RecentUnlockCount, 0);
  instance = this;
  recentUnlockCount = keys::Read(store, keys::RecentUnlockCount);
}

// The chain's spots are bought in order, so the unlocks done are the spots from the first on
// whose items are stored as unlocked.
std::int32_t InventoryManager::UnlocksStored() const {
  const Preferences& store = *GetScene().GetServices().preferences;
  std::int32_t done = 0;
  for (const SceneObject* spot : unlockColliders) {
    const ItemUnlocker* unlocker = spot ? spot->GetComponent<ItemUnlocker>() : nullptr;
    // The first gap ends the count. If the spots unlock items 4, 2 and 7 and only 4 and 7 are
    // stored, the result is 1. An empty slot or a spot without an ItemUnlocker ends it too.
    if (!unlocker || keys::Read(store, keys::ItemUnlocked(unlocker->ItemIndex)) != keys::kUnlocked) break;
    ++done;
  }
  return done;
}

// A count outside the chain would show no spot for good; the items say how far the chain got.
void InventoryManager::RecoverUnlockCount() {
  const auto spots = static_cast<std::int32_t>(unlockColliders.size());
  // The number of spots is itself valid: with 5 spots, 0 to 4 name the spot to show and 5 means
  // the chain is finished.
  if (recentUnlockCount >= 0 && recentUnlockCount <= spots) return;
  const std::int32_t stored = recentUnlockCount;
  recentUnlockCount = UnlocksStored();
  Preferences& store = *GetScene().GetServices().preferences;
  store.ReportBadValue(keys::RecentUnlockCount.Name(),
                       fmt::format("{} is outside 0 to {}, the spots of the chain; recovered {} from the ItemUnlocked keys",
                                   stored, spots, recentUnlockCount));
  // UnlocksStored cannot return more than the number of spots, so the value written here passes
  // the range check on the next load with the same chain.
  keys::Write(store, keys::RecentUnlockCount, recentUnlockCount);
}

void InventoryManager::OnStart() {
  // Must come before the spots are switched on or off below, since that loop compares each index
  // with the count.
  RecoverUnlockCount();
  const Preferences& store = *GetScene().GetServices().preferences;
  for (std::size_t i = 0; i < inventory.size(); ++i) {
    // Each item follows its own key, whatever the chain's count says.
    const bool unlocked = keys::Read(store, keys::ItemUnlocked(static_cast<std::int32_t>(i))) == keys::kUnlocked;
    if (inventory[i].item) inventory[i].item->SetActive(unlocked);
  }
  for (std::size_t i = 0; i < unlockColliders.size(); ++i)
    if (unlockColliders[i]) unlockColliders[i]->SetActive(static_cast<std::int32_t>(i) == recentUnlockCount);
  // Has to be read while the nodes still have their placed size, because UnlockItem sets the scale
  // to 0 and grows back to this value.
  for (Inventory& entry : inventory)
    if (entry.itemTransform) entry.initialScale = entry.itemTransform->Node().LocalScale();
}

Inventory* InventoryManager::Entry(std::int32_t i) {
  // The pointer leads into the vector itself, so it must not be kept across a change to the list's
  // size.
  if (i >= 0 && static_cast<std::size_t>(i) < inventory.size()) return &inventory[static_cast<std::size_t>(i)];
  spdlog::error("{}: InventoryManager: no inventory entry {} (expected 0 to {})", Object().Path(), i,
                static_cast<int>(inventory.size()) - 1);
  return nullptr;
}

void InventoryManager::UnlockItem(std::int32_t i) {
  Inventory* entry = Entry(i);
  if (!entry) return;
  // Shrunk before the item is activated, so that it does not show at full size before the grow
  // begins.
  if (entry->itemTransform) entry->itemTransform->Node().SetLocalScale(Vec3(0.0f));
  if (entry->item) entry->item->SetActive(true);
  if (entry->itemTransform) {
    // The callback keeps the index, not the entry pointer, and InitParticle looks the entry up
    // again once the grow is over. The smoke thus appears `DelayTime` seconds after the unlock.
    Tweens::Of(GetScene()).ScaleLocal(entry->itemTransform->Node(), entry->initialScale, entry->DelayTime,
                                      {.ease = EaseType::BackOut, .onComplete = [this, i] { InitParticle(i); }});
  }
  entry->isUnlocked = true;
  if (AnalyticsServices* analytics = AnalyticsOf(GetScene().GetServices())) {
    // Composed on the stack: an unlock in the middle of play touches no heap for its name.
    fmt::memory_buffer name;
    // An ItemName of "Oven" gives "Gameplay:OvenUnlocked". The buffer has no terminating null, so
    // the name is passed with its length.
    fmt::format_to(std::back_inserter(name), "Gameplay:{}Unlocked", entry->ItemName);
    analytics->TrackDesignEvent({name.data(), name.size()}, 0.0f);
  }
  keys::Write(*GetScene().GetServices().preferences, keys::ItemUnlocked(i), keys::kUnlocked);
  if (EventReporter* events = GetScene().GetServices().events)
    events->Report("unlocked", {{"index", i}, {"name", entry->ItemName}});
}

void InventoryManager::InitParticle(std::int32_t i) {
  Inventory* entry = Entry(i);
  NamedPool* pool = NamedPool::Instance();
  if (!entry || !entry->itemTransform || !pool) return;
  // The smoke is only decoration: if the pool has none to give, the unlock stands without it.
  SceneObject* smoke = pool->Get(kSmoke);
  if (!smoke) return;
  // Parented first, so that the zero local position means the item's own origin, and activated
  // last, so that it appears already in place.
  smoke->SetParent(entry->itemTransform);
  smoke->Node().SetLocalPosition(Vec3(0.0f));
  smoke->SetActive(true);
}

// Answers from the object's active state, not from the stored key or `isUnlocked`. An index out of
// range is simply not unlocked and, unlike in Entry, logs no error.
bool InventoryManager::IsItemUnlocked(std::int32_t index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= inventory.size()) return false;
  const SceneObject* item = inventory[static_cast<std::size_t>(index)].item;
  return item && item->ActiveInScene();
}

// Counted afresh from the active objects on each call: three active entries of which two are
// machines give 2.
std::int32_t InventoryManager::TotalUnlockedItems() const {
  std::int32_t total = 0;
  for (const Inventory& entry : inventory)
    if (entry.item && entry.item->ActiveInScene() && entry.isMachine) ++total;
  return total;
}

}  // namespace larkspin
