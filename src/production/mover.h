#pragma once
// The stone feeder: when the player walks into its volume it takes everything on the player's
// back and sends the items off one after another from `target` towards the fixed world point
// (0, 0, 1), the top item first, each for `duration` seconds. The player's controller is off
// until the last one has gone, so the player stands still about `duration` seconds per item.
//
// The player's stack is not told: its count follows its node's children, which the feeder
// takes away.
//
// Not `ItemMover`, one item's conveyor ride, nor the engine's `CharacterMover`, which walks the
// player.

#include <algorithm>
#include <vector>

#include "platform/core/component.h"

namespace larkspin {

template <class T>
class FieldTable;
class PlayerActivities;

class Mover : public Component {
 public:
  // Set by the scene file.
  SceneObject* target = nullptr;  // where each item starts its run
  float duration = 5.0f;
  float speed = 0.0f;  // world units per second
  float delay = 0.0f;  // pause between two items; a zero pause lasts one frame

  // Runtime.
  // The items being sent off, in the order of the player's stack.
  std::vector<SceneObject*> Stones;

  static void Describe(FieldTable<Mover>& table);
  // The player's visit, and the next visit before the last one's wait is over.
  std::size_t SequencesAtOnce() const override { return 2; }

  void OnStart() override;
  void OnTriggerEnter(TriggerVolume& other) override;

  // `item` is one of the items of the run under way, sent off or still waiting its turn.
  bool IsSendingOff(const SceneObject& item) const {
    return IsSequenceRunning("StoneMover") && std::find(Stones.begin(), Stones.end(), &item) != Stones.end();
  }

 private:
  void EnablePlayerController(bool enable);
  Sequence StoneMover();

  float time = 0.0f;
  PlayerActivities* player = nullptr;
};

}  // namespace larkspin
