#pragma once
// The conveyor ride of an item: for `duration` seconds it moves along its own forward direction
// (the ride a machine starts) or towards the fixed world point (0, 0, 1) (started when the item
// touches a volume tagged "MachineTrigger"). The machines stop a ride when they catch or consume
// the item.
//
// Not the stone feeder (`Mover`), which sends off the player's load, nor the engine's
// `CharacterMover`, which walks the player.
//
// One ride per trip out of the pool: once a ride has started, `moveTo` refuses every further one
// until the item is disabled, even after the ride was stopped or has run out.

#include "platform/core/component.h"

namespace larkspin {

template <class T>
class FieldTable;
class ItemCollectable;

class ItemMover : public Component {
 public:
  // Set by the scene file.
  float duration = 5.0f;
  float speed = 0.0f;  // world units per second

  static void Describe(FieldTable<ItemMover>& table);
  // One ride at a time.
  std::size_t SequencesAtOnce() const override { return 1; }

  void OnCreate() override;
  void OnDisable() override;
  void OnTriggerEnter(TriggerVolume& other) override;

  void CallEventMovingInForwardDir();
  void CallEventMoveItem();
  // Ends either ride where the item stands; a new ride still needs a trip through the pool.
  void StopMoving();
  // A ride is under way (also during the moment before it starts moving).
  bool IsRiding() const { return IsSequenceRunning("StartMoving") || IsSequenceRunning("MovingInForwardDir"); }

 private:
  // False when a ride has already been started since the item was last disabled.
  bool BeginRide();
  Sequence StartMoving();
  Sequence MovingInForwardDir();

  float time = 0.0f;
  ItemCollectable* itemCollectable = nullptr;
  bool moveTo = false;
};

}  // namespace larkspin
