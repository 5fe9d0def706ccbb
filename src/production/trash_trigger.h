#pragma once
// The bin's inner volume: every item tossed into the bin ("StoneUpdate") that reaches it is
// switched off and hung at the top level, which makes it a free pool copy again with its own
// tag back. It gives its slot in the bin's heap back first, so that the next item tossed goes
// where it left: the heap neither fills up nor climbs out of the volume's reach.

#include "platform/core/component.h"

namespace larkspin {

template <class T>
class FieldTable;

class TrashTrigger : public Component {
 public:
  static void Describe(FieldTable<TrashTrigger>& table);

  void OnTriggerEnter(TriggerVolume& other) override;
};

}  // namespace larkspin
