#pragma once
// An unlock spot: a pad with its price shown above it. While the player stands on it, the
// balance flows into the spot as notes falling from the HUD cash icon, five a tick, and the price
// counts down by five a tick; the remaining price is stored whenever a run stops, so a price paid
// in part stays paid. Once it reaches 0 or below the price display hides, and 1.5 s later the
// item behind the spot grows into view, the next spot of the chain (`objToEnable`) is shown and
// the spot itself goes.
//
// A spot whose stored price is already 0 or less (the game closed during those 1.5 s) unlocks on
// the next entry whatever the balance, taking nothing.
//
// Each tick is told to the scene's event listener ("spot_paid": the spot's ItemIndex, the price
// left, the notes that fell and the cash they took; a note that falls on an empty balance takes
// nothing).

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/sequences/value_curve.h"

namespace larkspin {

template <class T>
class FieldTable;
class TextLabel;

class ItemUnlocker : public Component {
 public:
  static constexpr int kNotesPerTick = 5;
  static constexpr std::int32_t kPricePerTick = 5;
  static constexpr float kUnlockDelay = 1.5f;

  // Set by the scene file.
  // The full price; replaced at start by the stored remaining price, if any.
  std::int32_t requiredPrice = 0;
  // The item's index in InventoryManager.inventory, and the number in this spot's keys.
  std::int32_t ItemIndex = 0;
  TextLabel* priceText = nullptr;
  // Shown after the unlock: in a chain, the next spot. May be none.
  SceneObject* objToEnable = nullptr;
  // Whether the unlock advances the tutorial.
  bool isTutorialStep = true;
  // The price display; hidden once the item is unlocked or the price is paid.
  SceneObject* canvasObj = nullptr;

  // Set by scene files but read by nothing: kept so the files load as written.
  std::string unlockPref;
  float itemLerpTime = 0.1f;
  Vec3 lerpOffset{0.0f, 0.1f, 0.0f};
  ValueCurve lerpCurve;
  float waitTime = 0.01f;
  float offsetX = 0.0f;
  float offsetZ = 0.0f;
  float offsetAngle = 70.0f;
  float camDelay = 0.5f;

  static void Describe(FieldTable<ItemUnlocker>& table);
  // The player's visit, and the next visit before the last one's wait is over.
  std::size_t SequencesAtOnce() const override { return 2; }

  void OnEnable() override;
  void OnStart() override;
  void OnTriggerEnter(TriggerVolume& other) override;
  void OnTriggerLeave(TriggerVolume& other) override;

 private:
  Sequence UnlockingItem();
  // One tick's notes, each taking 1 from the balance; answers how many fell.
  int GenerateBundles();
  void ReportTick(int notes, std::int32_t paid) const;
  void ShowPrice(std::int32_t price);

  bool inTrigger = false;
  std::int32_t count = 0;  // the remaining price during play; may go below 0
};

}  // namespace larkspin
