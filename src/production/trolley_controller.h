#pragma once
// A trolley that brings stones on its own: it loads `trolleyLimit` stones from the pool at its
// start point, rides in (the animator's "TrolleyIn" turned on), waits to be told it has arrived
// (CallUnloadEvent, from the volume at the unloading point), unloads its stones one by one into
// the target stack while that has room, rides back out and starts again. The cycle starts each
// time the trolley becomes live: the shop switches it off at launch until its spot is paid, and
// unlocking switches it on. One cycle runs at a time; switched off, the trolley stands still.

#include "platform/sequences/character_animator.h"
#include "platform/core/component.h"

namespace larkspin {

template <class T>
class FieldTable;
class ItemStackHolder;

class TrolleyController : public Component {
 public:
  // Set by the scene file.
  ItemStackHolder* trolleyStackHolderScript = nullptr;  // the trolley's own load
  ItemStackHolder* unloadStackHolderScript = nullptr;   // where the stones go
  std::int32_t trolleyLimit = 6;
  float unloadItemWait = 0.5f;  // between arrival and the first stone unloaded

  // Set by scene files but read by nothing: kept so the files load as written.
  float trolleyWaitForNextTurn = 2.0f;  // the pause is GameGlobals'

  // Runtime.
  CharacterAnimator* animator = nullptr;  // the trolley's own, found before the first frame
  std::int32_t trolleyAnim = CharacterAnimator::ParameterHandle("TrolleyIn");
  bool collided = false;  // read by nothing
  // Set from the first unload request of a trip until the next loading, so that an arrival
  // signalled twice unloads once.
  bool startedUnloading = false;

  static void Describe(FieldTable<TrolleyController>& table);
  // A round and the loading it waits for, and the unloading.
  std::size_t SequencesAtOnce() const override { return 3; }

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  // The arrival at the unloading point; ignored unless the trolley is riding in.
  void CallUnloadEvent();

 private:
  void RideIn(bool in);
  Sequence LoadMoveActivitiy();
  Sequence LoadItemsOnTrolley();
  Sequence StartUnlodActivitiy();
};

}  // namespace larkspin
