#pragma once
// The one container of the game: the pile on the player's back, machine intakes and outputs,
// display tables, customers' hands, money stacks, the trolley and the bin.
//
// A stack's items are exactly the children of its node, in child order: child 0 is the bottom,
// the last child the top, so nothing but items may hang under a stack. Slots are local positions;
// `currentChildPos` is always the next free slot. Three layouts:
//   offset    each item steps `itemOffset` from the previous one (from `startPosition` when
//             `hasFirstPosition`);
//   per kind  (`ifCharacter`) the step depends on the kind of the item added or removed, so a
//             carried pile of mixed heights returns to its base when emptied from the top;
//   grid      (`useGrid`) rows of `offsetGrid` filled in order, each with its own start and step;
//             the capacity is the sum of the rows' limits.
// Neither add checks the capacity, and the removals leave the item under the node (still counted)
// until the caller re-parents it, which every caller does at once. No operation allocates.
//
// Every hand-over of an item ends in one of the two adds, so the adds are where a move is told to
// the scene's event listener ("item_moved": the item, its kind, the stack it came from or "pool",
// and this stack); with nobody listening the report costs nothing.

#include <vector>

#include "items/item_type.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/sequences/value_curve.h"

namespace larkspin {

template <class T>
class FieldTable;
class WorldMarker;
class ItemCollectable;

class ItemStackHolder : public Component {
 public:
  struct OffsetGrid {
    bool hasFirstPosition = false;  // not consulted
    Vec3 startPosition{0.0f};
    std::int32_t rowMaxLimit = 0;
    Vec3 itemOffset{0.0f};

    static void Describe(FieldTable<OffsetGrid>& table);
  };

  // Set by the scene file.
  SceneObject* indicatorUI = nullptr;
  Vec3 lerpOffset{0.0f, 0.1f, 0.0f};
  ValueCurve lerpCurve;
  std::int32_t maxStackSize = 0;
  bool useGrid = false;
  std::vector<OffsetGrid> offsetGrid;
  bool hasFirstPosition = false;
  Vec3 startPosition{0.0f};
  bool addOffset = true;
  Vec3 itemOffset{0.0f, 0.004f, 0.0f};
  bool ifCharacter = false;
  Vec3 stoneOffset{0.0f, 0.811f, 0.0f};
  Vec3 diamondOffset{0.0f, 0.811f, 0.0f};
  Vec3 ringOffset{0.0f, 0.811f, 0.0f};
  Vec3 crownOffset{0.0f, 0.811f, 0.0f};
  std::int32_t currentRow = 0;
  std::int32_t totalItemInRow = 0;
  std::int32_t maxItemInRow = 0;

  // Set by scene files but read by nothing: kept so the files load as written.
  float itemLerpTime = 0.8f;
  bool canExpand = false;
  Vec3 expandOffset{0.0f};

  // Runtime.
  Vec3 currentChildPos{0.0f};
  // The marker over the stack (a UI indicator), known here only as a marker to show and move.
  WorldMarker* indicator = nullptr;
  std::int32_t itemsInMachine = 0;
  std::int32_t lastElementRemoved = 0;
  Vec3 removedItemPos{0.0f};
  Vec3 nextItemPos{0.0f};
  bool rePositionRequired = false;  // read by nothing

  static void Describe(FieldTable<ItemStackHolder>& table);

  void OnCreate() override;
  void OnPooled() override;
  void OnStart() override;

  void AddNewItem(SceneNode* newChild);
  void AddItem(SceneNode* newChild);
  SceneNode* GetRemoveItem();
  SceneNode* GetRemoveItem(ItemType itemType);
  std::int32_t GetTotalCollectedItems() const;
  bool IsStackFull() const { return GetTotalCollectedItems() >= maxStackSize; }
  bool IsStackEmpty() const { return GetTotalCollectedItems() <= 0; }
  // Negative when over-filled.
  std::int32_t EmptyStackSlots() const { return maxStackSize - GetTotalCollectedItems(); }
  std::int32_t GetmaxStackSizes() const { return maxStackSize; }
  void ShowIndicator(bool show, bool updatePos);
  void ShowIndicator(bool updatePos) { ShowIndicator(IsStackFull(), updatePos); }
  // For an item that leaves while still under the node by other means than a removal (the bin's
  // inner volume takes what flies into the heap): the next free slot becomes the one it leaves,
  // as after a removal. The caller then detaches it.
  void GiveBackSlot(const SceneNode& item);
  // Counts sends up to the capacity; never reset.
  bool IsStackFullAfterSend();
  void ResetPosition() {}
  void AppendPositionX(float) {}
  void AppendPositionZ(float) {}

 private:
  Vec3 StepOf(const SceneNode& item) const;
  // The slot an item holds: where its flight ends, or where it rests.
  static Vec3 SlotOf(const SceneNode& item);
  void AddChildOffset(const SceneNode& item) { currentChildPos += StepOf(item); }
  void RemoveChildOffset(const SceneNode& item) { currentChildPos -= StepOf(item); }
  void InitFirstStack();
  void InitStackRow(std::int32_t row);
  void StackGridUpdateOnAdd();
  void RemoveItemFromGrid();
  void RePositionStack();
  void ExpandOffsetGrid() {}
  void Attach(SceneNode& item, ItemCollectable* collectable);
  void ReportArrival(const SceneNode* oldParent, const ItemStackHolder* lastStack, const ItemCollectable& item) const;
};

}  // namespace larkspin
