#pragma once
// The pick-up zone of a money stack. While the player stands in its volume, "WaitAndLoad" takes
// one note every 0.05 s from the top of the stack, adds 2 to the balance for each and sends the
// note flying up into the HUD cash icon. Notes laid down during the run are taken in the same
// run; an empty stack is looked at again after each pause, and leaving the zone stops it.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/scene_event.h"
#include "platform/sequences/value_curve.h"

namespace larkspin {

template <class T>
class FieldTable;
class ItemStackHolder;
class PlayerActivities;
class SceneCamera;

class CollectMoneyTrigger : public Component {
 public:
  static constexpr std::int32_t kCashPerNote = 2;

  // Set by the scene file.
  // Handed to each collected note's ItemCollectable.
  Vec3 lerpOffset{0.0f, 0.1f, 0.0f};
  ValueCurve lerpCurve;
  // The money stack that is emptied.
  ::larkspin::ItemStackHolder* ItemStackHolder = nullptr;
  // The HUD element hidden each time a note is collected.
  SceneObject* moneyIcon = nullptr;
  // Fired once per note collected, after the balance has grown: the scene feeds the career bar
  // from it (ResourceManager.AddCash).
  SceneEvent onNoteCollected;

  // Set by scene files but read by nothing: kept so the files load as written.
  float itemLerpTime = 0.1f;

  static void Describe(FieldTable<CollectMoneyTrigger>& table);
  // The player's visit, and the next visit before the last one's wait is over.
  std::size_t SequencesAtOnce() const override { return 2; }

  void OnStart() override;
  void OnTriggerEnter(TriggerVolume& other) override;
  void OnTriggerLeave(TriggerVolume& other) override;

 private:
  Sequence WaitAndLoad();
  void Collect(SceneNode& note);

  // From the first player that entered; notes are taken only once it is known.
  PlayerActivities* playerActivities = nullptr;
  SceneObject* ui_element_object = nullptr;  // the HUD cash icon
};

}  // namespace larkspin
