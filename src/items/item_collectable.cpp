/*
 * LerpToStack sets up the flight's state and starts LerpPosition, which moves the item frame by
 * frame and lowers `lerping` on landing. The flight reads its timer, duration and curve from the
 * fields at each step, so setters called meanwhile act on it at once, while start and slot stay
 * fixed. Switching the object off stops the flight and resets that state for the next trip.
 */
#include "items/item_collectable.h"

#include "items/item_stack_holder.h"
#include "items/on_object_disable.h"
#include "platform/scene_files/component_registry.h"
#include "platform/core/named_pool.h"
#include "platform/core/scene.h"
#include "platform/triggers/trigger_volume.h"

namespace larkspin {

void ItemCollectable::Describe(FieldTable<ItemCollectable>& table) {
  table.Field("lerpOffset", &ItemCollectable::lerpOffset)
      .Field("lerpCurve", &ItemCollectable::lerpCurve)
      .Field("Item", &ItemCollectable::Item)
      .Field("waitTime", &ItemCollectable::waitTime);
}

void ItemCollectable::OnCreate() {
  saveOrignalTag = Object().Tag();
  collider = Object().GetComponent<TriggerVolume>();
  if (collider) collider->SetEnabled(true);
  lerping = false;
  elapsedTime = 0.0f;
}

void ItemCollectable::OnEnable() {
  onObjectDisable = Object().GetComponent<OnObjectDisable>();
  // Still under the stack that took it, the item was only hidden with that stack; anywhere else
  // it is out on a new trip.
  if (heldBy && Node().Parent() != &heldBy->Node()) heldBy = nullptr;
}

void ItemCollectable::OnDisable() {
  // An object hidden through its parent is still active itself, and then keeps its holder for
  // OnEnable to judge.
  if (!Object().ActiveSelf()) heldBy = nullptr;
  EnableCollider(false);
  lerping = false;
  elapsedTime = 0.0f;
  // Has the last word on the volume: it switches on what the line above switched off, so the item
  // comes back with its volume on.
  StopLerping();
  SetOrignalTag();
}

void ItemCollectable::LerpToStack(Vec3 nTargetPos) {
  if (lerping) return;
  EnableCollider(false);
  elapsedTime = 0.0f;
  target = nTargetPos;
  // Must come before the sequence starts: with a `waitTime` of 0 the item lands inside that call,
  // and raising the flag afterwards would make it refuse every later flight.
  lerping = true;
  StartSequence("LerpPosition", LerpPosition(nTargetPos));
}

Sequence ItemCollectable::LerpPosition(Vec3 nTargetPos) {
  // Recorded on the first step, which runs inside LerpToStack: a caller that has just re-parented
  // the item keeping its world position makes the flight start exactly where the item was seen.
  const Vec3 start = Node().LocalPosition();
  // With `waitTime` 0.1 and frames of 0.03 s the steps are at 0, 0.3, 0.6 and 0.9; the next time,
  // 0.12, ends the loop. A `waitTime` of 0 skips it, and with it the division.
  while (elapsedTime < waitTime) {
    const float t = elapsedTime / waitTime;
    const float h = lerpCurve.Evaluate(t);
    Node().SetLocalPosition(start + (nTargetPos - start) * Clamp01(t) + lerpOffset * h);
    elapsedTime += GetScene().DeltaTime();
    co_await EndOfFrame();
  }
  // The last step falls short of the slot, so the landing sets it exactly.
  Node().SetLocalPosition(nTargetPos);
  if (onObjectDisable) onObjectDisable->ShowObjectOnScreen();
  lerping = false;
}

void ItemCollectable::SetPosition(Vec3 nTargetPos) { Node().SetLocalPosition(nTargetPos); }

// Called during a flight, this sends the item back to the start of its line, to fly it again in
// the new time.
void ItemCollectable::SetTimeToLerp(float value) {
  elapsedTime = 0.0f;
  waitTime = value;
}

void ItemCollectable::StopLerping() {
  // The item stays wherever the flight had brought it.
  StopAllSequences();
  lerping = false;
  EnableCollider(true);
}

void ItemCollectable::EnableCollider(bool isEnable) {
  if (collider) collider->SetEnabled(isEnable);
}

void ItemCollectable::SetOrignalTag() { Object().SetTag(saveOrignalTag); }

void ItemCollectable::SetNewCurve(const ValueCurve& animCurve, Vec3 lerpOffst) {
  lerpCurve = animCurve;
  lerpOffset = lerpOffst;
}

void ItemCollectable::ReturnObjToPool(float delay) {
  Invoke("ReturnObjectToPool", delay, [this] { ReturnObjectToPool(); });
}

ItemStackHolder* ItemCollectable::EnterStack(ItemStackHolder& stack) {
  // Read before `heldBy` is overwritten; an inactive item's holder belongs to an earlier trip.
  ItemStackHolder* before = Object().ActiveSelf() ? heldBy : nullptr;
  heldBy = &stack;
  return before;
}

void ItemCollectable::ReturnObjectToPool() {
  // The item may have been switched off during the delay, and must not be returned then.
  if (!Object().ActiveSelf()) return;
  if (NamedPool* pool = NamedPool::Instance()) pool->Return(Object());
}

}  // namespace larkspin
