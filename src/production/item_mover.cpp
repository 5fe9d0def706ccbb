#include "production/item_mover.h"

#include "items/item_collectable.h"
#include "items/tags.h"
#include "platform/scene_files/component_registry.h"
#include "platform/core/scene.h"
#include "platform/triggers/trigger_volume.h"

namespace larkspin {

namespace {

// A ride starts moving a moment after it is asked for.
constexpr float kRideStartDelay = 0.01f;
// Where every ride into a machine heads, whichever machine it is.
const Vec3 kMachinePoint{0.0f, 0.0f, 1.0f};

}  // namespace

void ItemMover::Describe(FieldTable<ItemMover>& table) {
  table.Field("duration", &ItemMover::duration).Field("speed", &ItemMover::speed);
}

void ItemMover::OnCreate() {
  time = 0.0f;
  moveTo = false;
  itemCollectable = Object().GetComponent<ItemCollectable>();
}

void ItemMover::OnDisable() {
  time = 0.0f;
  moveTo = false;
  StopMoving();
}

void ItemMover::OnTriggerEnter(TriggerVolume& other) {
  if (!other.Object().CompareTag(tags::MachineTrigger) || moveTo) return;
  Node().SetParent(nullptr, true);
  CallEventMoveItem();
}

bool ItemMover::BeginRide() {
  if (moveTo) return false;
  time = 0.0f;
  // Ends any stack flight and switches the item's volume on, so the catcher can see it.
  if (itemCollectable) itemCollectable->StopLerping();
  moveTo = true;
  StopMoving();
  return true;
}

void ItemMover::CallEventMovingInForwardDir() {
  if (BeginRide()) StartSequence("MovingInForwardDir", MovingInForwardDir());
}

void ItemMover::CallEventMoveItem() {
  if (BeginRide()) StartSequence("StartMoving", StartMoving());
}

void ItemMover::StopMoving() {
  StopSequence("StartMoving");
  StopSequence("MovingInForwardDir");
}

Sequence ItemMover::MovingInForwardDir() {
  co_await Wait(kRideStartDelay);
  while (time < duration) {
    const float step = GetScene().DeltaTime();
    Node().Translate(Node().Forward() * (step * speed));
    time += step;
    co_await NextFrame();
  }
  time = 0.0f;
}

// Heads for a point, not along a direction: an item that arrives stops there.
Sequence ItemMover::StartMoving() {
  co_await Wait(kRideStartDelay);
  while (time < duration) {
    const float step = GetScene().DeltaTime();
    Node().SetPosition(MoveTowards(Node().Position(), kMachinePoint, step * speed));
    time += step;
    co_await NextFrame();
  }
  time = 0.0f;
}

}  // namespace larkspin
