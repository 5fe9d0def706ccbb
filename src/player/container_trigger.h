#pragma once
// A pick-up point beside a source stack (a stone pile, a machine's output): while the player
// stands in its volume, the source's items move onto the player one by one.
//
// "WaitAndLoad" waits 0.3 s first, so that a player passing through takes nothing, then moves one
// item every 0.1 s. An empty source does not end it: it keeps looking while the player stays, so
// a source that fills up again keeps handing over. It ends when the player is full or leaves; a
// full player who wants more leaves and comes back.

#include "platform/core/component.h"

namespace larkspin {

template <class T>
class FieldTable;
class ItemStackHolder;
class PlayerActivities;

class ContainerTrigger : public Component {
 public:
  // Set by the scene file.
  ItemStackHolder* itemStackHold = nullptr;  // the source

  // Set by scene files but read by nothing: kept so the files load as written.
  float waitInItem = 0.2f;  // the pace is GameGlobals::waitInItem

  // Runtime.
  // The last player seen; kept after it left.
  PlayerActivities* playerActivities = nullptr;

  static void Describe(FieldTable<ContainerTrigger>& table);
  // The player's visit, and the next visit before the last one's wait is over.
  std::size_t SequencesAtOnce() const override { return 2; }

  void OnTriggerEnter(TriggerVolume& other) override;
  void OnTriggerLeave(TriggerVolume& other) override;

 private:
  Sequence WaitAndLoad();
};

}  // namespace larkspin
