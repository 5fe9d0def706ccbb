/*
 * Empties the player's stack by direct reparenting. The trigger entry gathers the items and turns
 * the player's controller off; one sequence then runs them singly, and turns the controller on and
 * clears the list when it ends.
 */
#include "production/mover.h"

#include "items/item_collectable.h"
#include "items/item_stack_holder.h"
#include "items/tags.h"
#include "platform/triggers/character_mover.h"
#include "platform/scene_files/component_registry.h"
#include "platform/core/scene.h"
#include "platform/triggers/trigger_volume.h"
#include "player/player_activities.h"

namespace larkspin {

namespace {

// Where every run heads, whichever feeder sends it.
const Vec3 kRunPoint{0.0f, 0.0f, 1.0f};

}  // namespace

void Mover::Describe(FieldTable<Mover>& table) {
  table.Field("target", &Mover::target)
      .Field("duration", &Mover::duration)
      .Field("speed", &Mover::speed)
      .Field("delay", &Mover::delay);
}

void Mover::OnStart() { Stones.clear(); }

void Mover::OnTriggerEnter(TriggerVolume& other) {
  if (!other.Object().CompareTag(tags::Player)) return;
  player = other.Object().GetComponent<PlayerActivities>();
  if (!player || !player->itemStackHold) return;
  // The pointers are copied first because the run detaches the items, which changes the child
  // list.
  for (SceneNode* item : player->itemStackHold->Node().Children()) Stones.push_back(&item->Object());
  EnablePlayerController(false);
  StartSequence("StoneMover", StoneMover());
}

void Mover::EnablePlayerController(bool enable) {
  if (auto* controller = player->Object().GetComponent<CharacterMover>()) controller->SetEnabled(enable);
}

Sequence Mover::StoneMover() {
  // The index is signed so that an empty list starts at -1 and skips straight to giving control
  // back. Three items go as 2, 1, 0.
  for (auto i = static_cast<std::ptrdiff_t>(Stones.size()) - 1; i >= 0; --i) {
    SceneObject& item = *Stones[static_cast<std::size_t>(i)];
    item.SetParent(nullptr, true);
    if (target) item.Node().SetPosition(target->Node().Position());
    if (auto* collectable = item.GetComponent<ItemCollectable>()) collectable->EnableCollider(true);
    // An item that reaches the point early stays there until its time is up.
    while (time < duration) {
      item.Node().SetPosition(MoveTowards(item.Node().Position(), kRunPoint, GetScene().DeltaTime() * speed));
      co_await NextFrame();
      time += GetScene().DeltaTime();
    }
    // The clock is a member shared by all items; without this reset the next one would not move.
    time = 0.0f;
    co_await Wait(delay);
  }
  EnablePlayerController(true);
  Stones.clear();
}

}  // namespace larkspin
