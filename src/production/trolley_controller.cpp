#include "production/trolley_controller.h"

#include "items/game_globals.h"
#include "items/item_stack_holder.h"
#include "platform/scene_files/component_registry.h"
#include "platform/core/log.h"
#include "platform/core/named_pool.h"
#include "platform/core/scene_object.h"

namespace larkspin {

namespace {

constexpr std::string_view kStone = "Stone1";
// One stone is loaded per this many seconds.
constexpr float kLoadPace = 0.1f;
// Between the last stone loaded and the ride in.
constexpr float kBeforeRideIn = 0.8f;
// Between the last stone unloaded and the ride out, and from the ride out to the next load.
constexpr float kBeforeRideOut = 0.5f;
constexpr float kRideOut = 2.5f;

}  // namespace

void TrolleyController::Describe(FieldTable<TrolleyController>& table) {
  table.Field("trolleyStackHolderScript", &TrolleyController::trolleyStackHolderScript)
      .Field("unloadStackHolderScript", &TrolleyController::unloadStackHolderScript)
      .Field("trolleyLimit", &TrolleyController::trolleyLimit)
      .Field("trolleyWaitForNextTurn", &TrolleyController::trolleyWaitForNextTurn)
      .Field("unloadItemWait", &TrolleyController::unloadItemWait);
}

void TrolleyController::OnCreate() {
  animator = Object().GetComponent<CharacterAnimator>();
  if (!trolleyStackHolderScript)
    spdlog::warn("trolley '{}': trolleyStackHolderScript is not set; expected the trolley's own stack", Object().Path());
  if (!unloadStackHolderScript)
    spdlog::warn("trolley '{}': unloadStackHolderScript is not set; expected the stack it unloads into", Object().Path());
}

// A trolley switched off in the middle of a trip starts again from its start point.
void TrolleyController::OnEnable() {
  RideIn(false);
  StartSequence("LoadMoveActivitiy", LoadMoveActivitiy());
}

// Only the component switched off leaves its object active, and its sequences with it.
void TrolleyController::OnDisable() { StopAllSequences(); }

// Only a trolley on its way in can arrive: while it loads, the volume it sits in (such as the
// unloading volume, shrunk onto it while the unlocked trolley grows into view) is no arrival, and
// taking it for one would run a second round beside the first.
void TrolleyController::CallUnloadEvent() {
  if (startedUnloading || (animator && !animator->GetBool(trolleyAnim))) return;
  startedUnloading = true;
  StartSequence("StartUnlodActivitiy", StartUnlodActivitiy());
}

void TrolleyController::RideIn(bool in) {
  if (animator) animator->SetBool(trolleyAnim, in);
}

Sequence TrolleyController::LoadMoveActivitiy() {
  co_await Wait(GameGlobals::trolleyWaitForNextTurn);
  co_await LoadItemsOnTrolley();
  co_await Wait(kBeforeRideIn);
  RideIn(true);
}

// The trolley's capacity is not consulted: it goes with `trolleyLimit` stones, counting those
// still aboard from a trip that was cut short.
Sequence TrolleyController::LoadItemsOnTrolley() {
  startedUnloading = false;
  const std::int32_t aboard = trolleyStackHolderScript ? trolleyStackHolderScript->GetTotalCollectedItems() : 0;
  for (std::int32_t i = aboard; i < trolleyLimit; ++i) {
    NamedPool* pool = NamedPool::Instance();
    SceneObject* stone = pool ? pool->Get(kStone) : nullptr;
    if (!stone)
      spdlog::warn("trolley '{}': the pool has no free '{}'; the trolley goes with one stone less", Object().Path(),
                   kStone);
    if (stone && trolleyStackHolderScript) {
      stone->Node().SetPosition(trolleyStackHolderScript->Node().Position());
      stone->SetActive(true);
      trolleyStackHolderScript->AddItem(&stone->Node());
    }
    co_await Wait(kLoadPace);
  }
}

// A full target holds the trolley at the unloading point; it looks again every 0.05 s.
Sequence TrolleyController::StartUnlodActivitiy() {
  co_await Wait(unloadItemWait);
  for (;;) {
    if (!trolleyStackHolderScript || trolleyStackHolderScript->GetTotalCollectedItems() <= 0) break;
    if (unloadStackHolderScript && !unloadStackHolderScript->IsStackFull())
      unloadStackHolderScript->AddNewItem(trolleyStackHolderScript->GetRemoveItem());
    co_await Wait(GameGlobals::trolleyUnloadTime);
  }
  co_await Wait(kBeforeRideOut);
  RideIn(false);
  co_await Wait(kRideOut);
  StartSequence("LoadMoveActivitiy", LoadMoveActivitiy());
}

}  // namespace larkspin
