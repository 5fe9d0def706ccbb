#pragma once
// An object that can sit in a stack: it knows its kind and flies itself into a stack slot.
//
// A flight is a straight line from where the item is to its slot, in the space of its parent (the
// receiving stack), lifted by `lerpOffset` times `lerpCurve` along the way, one step per frame at
// the end of the frame. The item's own volume is off while it flies and stays off after landing
// until a caller switches it on. Deactivation (a trip through the pool) ends any flight, switches
// the volume on and restores the tag the item was made with.
//
// The item also remembers the stack that took it last, so that a hand-over can say where the item
// came from. It forgets it when its trip out of the pool ends: when it is switched off itself, or
// when it comes to life again anywhere but under that stack (a customer's jewels are switched off
// with the customer, and then let go).

#include <string>

#include "items/item_type.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/sequences/value_curve.h"

namespace larkspin {

template <class T>
class FieldTable;
class ItemStackHolder;
class OnObjectDisable;
class TriggerVolume;

class ItemCollectable : public Component {
 public:
  // Set by the scene file.
  Vec3 lerpOffset{0.0f};
  ValueCurve lerpCurve;
  ItemType Item = ItemType::Stone;
  float waitTime = 0.1f;

  // Runtime.
  bool lerping = false;
  TriggerVolume* collider = nullptr;
  Vec3 target{0.0f};
  OnObjectDisable* onObjectDisable = nullptr;
  float elapsedTime = 0.0f;
  std::string saveOrignalTag;

  static void Describe(FieldTable<ItemCollectable>& table);
  // One flight at a time: a flying item refuses the next.
  std::size_t SequencesAtOnce() const override { return 1; }

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  // Ignored while a flight runs; callers that redirect an item stop it first.
  void LerpToStack(Vec3 nTargetPos);
  void SetPosition(Vec3 nTargetPos);
  void SetTimeToLerp(float value);
  float GetWaitTimeToLerp() const { return waitTime; }
  void StopLerping();
  void EnableCollider(bool isEnable);
  void SetOrignalTag();
  void SetNewCurve(const ValueCurve& animCurve, Vec3 lerpOffst);
  // Sends the item back to the pool after `waitTime` seconds, if it is still active then.
  void ReturnObjToPool(float waitTime);

  // Records `stack` as the one holding the item and answers the one that held it before on this
  // trip out of the pool: none for an item fresh from the pool (or not yet switched on).
  ItemStackHolder* EnterStack(ItemStackHolder& stack);

 private:
  Sequence LerpPosition(Vec3 nTargetPos);
  void ReturnObjectToPool();

  ItemStackHolder* heldBy = nullptr;
};

}  // namespace larkspin
