/*
 * Takes cash from the balance while the player stands in a trigger, then unlocks an inventory
 * item. Entry starts a sequence that pays tick by tick: GenerateBundles drops notes and charges
 * for them, the count falls by a fixed step, and the loop stops once the price is met, the balance
 * is empty or the player has left. What remains is stored under a key built from ItemIndex and
 * read back by OnStart, so two spots with the same index would share one price.
 */
#include "economy/item_unlocker.h"

#include <charconv>

#include "economy/cash_manager.h"
#include "economy/coin_anim.h"
#include "economy/inventory_manager.h"
#include "economy/player_cash.h"
#include "progress/preference_keys.h"
#include "feedback/sound_manager.h"
#include "items/game_globals.h"
#include "items/tags.h"
#include "platform/scene_files/component_registry.h"
#include "platform/core/log.h"
#include "platform/core/named_pool.h"
#include "platform/core/scene.h"
#include "platform/ui/text_label.h"
#include "platform/triggers/trigger_volume.h"
#include "tutorial/game_tutorial_script.h"

namespace larkspin {

namespace keys = preference_keys;

namespace {

constexpr std::string_view kFallingNote = "Money fake";
const Vec3 kNoteTilt{-55.0f, 20.0f, 35.0f};

// Reads 0 with no CashManager in the scene, so a spot with a price left then takes no payment.
std::int32_t Balance() { return CashManager::Instance ? CashManager::Instance->GetTotalCash() : 0; }

}  // namespace

void ItemUnlocker::Describe(FieldTable<ItemUnlocker>& table) {
  table.Field("requiredPrice", &ItemUnlocker::requiredPrice)
      .Field("ItemIndex", &ItemUnlocker::ItemIndex)
      .Field("priceText", &ItemUnlocker::priceText)
      .Field("objToEnable", &ItemUnlocker::objToEnable)
      .Field("isTutorialStep", &ItemUnlocker::isTutorialStep)
      .Field("canvasObj", &ItemUnlocker::canvasObj)
      .Field("unlockPref", &ItemUnlocker::unlockPref)
      .Field("itemLerpTime", &ItemUnlocker::itemLerpTime)
      .Field("lerpOffset", &ItemUnlocker::lerpOffset)
      .Field("lerpCurve", &ItemUnlocker::lerpCurve)
      .Field("waitTime", &ItemUnlocker::waitTime)
      .Field("offsetX", &ItemUnlocker::offsetX)
      .Field("offsetZ", &ItemUnlocker::offsetZ)
      .Field("offsetAngle", &ItemUnlocker::offsetAngle)
      .Field("camDelay", &ItemUnlocker::camDelay);
}

void ItemUnlocker::OnEnable() {
  if (!canvasObj) return;
  const Preferences& store = *GetScene().GetServices().preferences;
  // Checked at each enable, so a spot shown again after its item was unlocked keeps the price
  // display hidden.
  canvasObj->SetActive(keys::Read(store, keys::ItemUnlocked(ItemIndex)) != keys::kUnlocked);
}

void ItemUnlocker::OnStart() {
  const Preferences& store = *GetScene().GetServices().preferences;
  const auto priceKey = keys::RequiredPrice(ItemIndex);
  if (keys::Has(store, priceKey)) requiredPrice = keys::Read(store, priceKey);
  count = requiredPrice;
  ShowPrice(requiredPrice);
  const InventoryManager* inventory = InventoryManager::instance;
  // Both checks log and go no further: the spot still takes payment, and UnlockItem still gets the
  // index as it stands.
  if (!inventory)
    spdlog::error("{}: ItemUnlocker needs an InventoryManager in the scene", Object().Path());
  else if (ItemIndex < 0 || static_cast<std::size_t>(ItemIndex) >= inventory->inventory.size())
    spdlog::error("{}: ItemUnlocker.ItemIndex {}: expected an index into InventoryManager.inventory (0 to {})",
                  Object().Path(), ItemIndex, static_cast<int>(inventory->inventory.size()) - 1);
}

void ItemUnlocker::OnTriggerEnter(TriggerVolume& other) {
  if (!other.Object().CompareTag(tags::Player) || inTrigger) return;
  // Raised before the sequence starts, because the payment loop stops after a tick that finds the
  // flag down.
  inTrigger = true;
  StartSequence("UnlockingItem", UnlockingItem());
}

// The running payment sees the flag at its next tick.
void ItemUnlocker::OnTriggerLeave(TriggerVolume& other) {
  if (other.Object().CompareTag(tags::Player)) inTrigger = false;
}

Sequence ItemUnlocker::UnlockingItem() {
  if (count > 0) {
    // Nothing to pay with: the player steps off and on again once there is.
    if (Balance() <= 0) co_return;
    // The price falls by a whole tick even when the balance had fewer notes left.
    while (count > 0) {
      // The balance is read before and after the notes so that the report gives the cash really
      // taken: with 3 left and five notes falling, notes is 5 and paid is 3.
      const std::int32_t before = Balance();
      const int notes = GenerateBundles();
      count -= kPricePerTick;
      ShowPrice(count);
      ReportTick(notes, before - Balance());
      // Tested after the tick, so a visit that starts paying pays at least one. A tick that clears
      // the price without emptying the balance still waits and plays the sound before the loop
      // ends.
      if (Balance() <= 0 || !inTrigger) break;
      co_await Wait(GameGlobals::waitInItemUnlocker);
      if (SoundManager::instance) SoundManager::instance->PlayRewardSound();
    }
  }
  // A price of 12 goes 7, 2, -3, and -3 is what gets stored.
  requiredPrice = count;
  Preferences& store = *GetScene().GetServices().preferences;
  keys::Write(store, keys::RequiredPrice(ItemIndex), requiredPrice);
  if (count > 0) co_return;

  if (canvasObj) canvasObj->SetActive(false);
  co_await Wait(kUnlockDelay);
  InventoryManager* inventory = InventoryManager::instance;
  if (inventory) inventory->UnlockItem(ItemIndex);
  if (objToEnable) {
    objToEnable->SetActive(true);
    // The tutorial step and the recent-unlock count move only for a spot with an objToEnable; a
    // spot without one leaves both alone.
    if (GameTutorialScript* tutorial = GameTutorialScript::Instance; tutorial && isTutorialStep) {
      tutorial->DisableStepOnUnlock();
      tutorial->UpdateTutorailStep();
    }
    if (inventory) keys::Write(store, keys::RecentUnlockCount, ++inventory->recentUnlockCount);
  }
  Object().SetActive(false);
}

int ItemUnlocker::GenerateBundles() {
  NamedPool* pool = NamedPool::Instance();
  Random& random = GetScene().GetRandom();
  int fell = 0;
  for (int i = 0; i < kNotesPerTick; ++i) {
    // A pool out of notes skips the note, and takes nothing for it.
    SceneObject* note = pool ? pool->Get(kFallingNote) : nullptr;
    if (!note) continue;
    note->Node().SetLocalEulerAngles(kNoteTilt);
    const float a = random.Range(-1.0f, 1.0f);
    const float b = random.Range(-1.0f, 1.0f);
    if (auto* flight = note->GetComponent<CoinAnim>())
      flight->CanvasToWorldPoint(Node().Position(), Vec3(0.0f), {a, 0.0f, b});
    // The charge is made even for a note without a CoinAnim. The HUD text is refreshed after it,
    // so the balance counts down note by note.
    if (CashManager::Instance) CashManager::Instance->ConsumeCash(1, CashCause::SpotPaid);
    if (PlayerCash::instance) PlayerCash::instance->UpdateCash();
    ++fell;
  }
  return fell;
}

void ItemUnlocker::ReportTick(int notes, std::int32_t paid) const {
  if (EventReporter* events = GetScene().GetServices().events)
    events->Report("spot_paid", {{"spot", ItemIndex}, {"remaining", count}, {"notes", notes}, {"paid", paid}});
}

void ItemUnlocker::ShowPrice(std::int32_t price) {
  if (!priceText) return;
  char digits[12];  // "-2147483648"
  const auto end = std::to_chars(digits, digits + sizeof digits, price);
  // to_chars writes no terminator, so the length comes from its end pointer.
  priceText->SetText({digits, static_cast<std::size_t>(end.ptr - digits)});
}

}  // namespace larkspin
