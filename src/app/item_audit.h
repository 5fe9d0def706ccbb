#pragma once
// The end-of-run check that no item went astray. Every item of the shop (a pool copy with an
// ItemCollectable: stones, diamonds, rings, crowns, notes) must at the end be in one of these
// places, looked at in this order:
//   free       switched off and in no stack: the pool hands it out again wherever it hangs (the
//              trash and leaving customers switch items off without sending them back);
//   in a stack a child of an ItemStackHolder's node, switched on;
//   in flight  flying into a slot, up to the cash counter or down onto an unlock spot;
//   riding     on a conveyor ride, or in the run of a stone feeder;
//   in machine hanging under a converter's output, cutter or finishing point, or under the press
//              node a station throws its stones at, waiting to be consumed or caught.
// Anything else is lost: a switched-on item lying about in no stack, or a switched-off one that
// a stack still counts (the pool would hand out an item that is still in a stack).

#include <ostream>
#include <vector>

namespace larkspin {

class ItemCollectable;
class NamedPool;
class SceneObject;

struct ItemAudit {
  int items = 0;
  int free = 0;
  int inStacks = 0;
  int inFlight = 0;
  int riding = 0;
  int inMachines = 0;
  std::vector<const SceneObject*> lost;
};

// Flying into a slot, up to the cash counter or down onto an unlock spot.
bool IsFlying(const SceneObject& item, const ItemCollectable& collectable);

// Looks at the pool's copies and the machines of the pool's scene; reads nothing else.
ItemAudit AuditItems(const NamedPool& pool);

// The count and the paths of the first ten lost items, on `err`; nothing when none is lost.
void ListLostItems(const ItemAudit& audit, std::ostream& err);

}  // namespace larkspin
