#pragma once
// Where the player gets rid of what it carries: while the player stands in the bin's volume, its
// items are taken from the top of its pile, one every 0.1 s starting at once, and tossed into the
// bin's stack, where the bin's inner volume (TrashTrigger) takes them out of play. The bin throws
// as many items as the player carried when it came in; whatever it picks up meanwhile stays.
// While the heap is full the bin takes nothing and looks again at the same pace.

#include "platform/core/component.h"

namespace larkspin {

template <class T>
class FieldTable;
class ItemStackHolder;
class PlayerActivities;

class TrashBin : public Component {
 public:
  // Set by the scene file.
  ItemStackHolder* itemStackHold = nullptr;  // the stack the items are tossed towards

  // Set by scene files but read by nothing: kept so the files load as written.
  float waitInItem = 0.8f;  // the pace is GameGlobals::waitTimeLerp

  // Runtime.
  // The last player seen; kept after it left.
  PlayerActivities* playerActivity = nullptr;

  static void Describe(FieldTable<TrashBin>& table);
  // The player's visit, and the next visit before the last one's wait is over.
  std::size_t SequencesAtOnce() const override { return 2; }

  void OnTriggerEnter(TriggerVolume& other) override;
  void OnTriggerLeave(TriggerVolume& other) override;

 private:
  Sequence WaitAndLoad();
};

}  // namespace larkspin
