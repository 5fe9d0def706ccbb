#pragma once
// Finds the overlapping pairs of live trigger volumes every physics step and dispatches their
// enter and leave events.
//
// Detection runs first and writes the events into a buffer the world owns; dispatch reads the
// buffer afterwards. Handlers may therefore switch volumes, move or activate objects freely: the
// pair table is already settled for this step, and whatever they change is seen by the next step.
// An event whose volume was switched off by an earlier handler of the same step is not delivered,
// and components of an object that is no longer active are not called.

#include <cstdint>
#include <memory>
#include <vector>

namespace larkspin {

class TriggerVolume;

class TriggerWorld {
 public:
  TriggerWorld() = default;
  TriggerWorld(const TriggerWorld&) = delete;
  TriggerWorld& operator=(const TriggerWorld&) = delete;

  void Register(TriggerVolume& volume);
  void Unregister(TriggerVolume& volume);
  // The volume stopped being live: its pairs are forgotten without leave events.
  void OnVolumeDisabled(TriggerVolume& volume);

  void Step();

  bool AreTouching(const TriggerVolume& a, const TriggerVolume& b) const;
  std::size_t PairCount() const;
  std::size_t VolumeCount() const;

 private:
  std::vector<TriggerVolume*> volumes_;
};

}  // namespace larkspin
