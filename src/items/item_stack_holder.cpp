#include "items/item_stack_holder.h"

#include "items/game_globals.h"
#include "items/item_collectable.h"
#include "items/kind_field.h"
#include "platform/scene_files/component_registry.h"
#include "platform/core/scene.h"
#include "platform/core/scene_node.h"
#include "platform/core/scene_object.h"
#include "platform/ui/world_marker.h"

namespace larkspin {

void ItemStackHolder::OffsetGrid::Describe(FieldTable<OffsetGrid>& table) {
  table.Field("hasFirstPosition", &OffsetGrid::hasFirstPosition)
      .Field("startPosition", &OffsetGrid::startPosition)
      .Field("rowMaxLimit", &OffsetGrid::rowMaxLimit)
      .Field("itemOffset", &OffsetGrid::itemOffset);
}

void ItemStackHolder::Describe(FieldTable<ItemStackHolder>& table) {
  table.Field("indicatorUI", &ItemStackHolder::indicatorUI)
      .Field("lerpOffset", &ItemStackHolder::lerpOffset)
      .Field("lerpCurve", &ItemStackHolder::lerpCurve)
      .Field("itemLerpTime", &ItemStackHolder::itemLerpTime)
      .Field("maxStackSize", &ItemStackHolder::maxStackSize)
      .Field("useGrid", &ItemStackHolder::useGrid)
      .Field("offsetGrid", &ItemStackHolder::offsetGrid)
      .Field("canExpand", &ItemStackHolder::canExpand)
      .Field("expandOffset", &ItemStackHolder::expandOffset)
      .Field("hasFirstPosition", &ItemStackHolder::hasFirstPosition)
      .Field("startPosition", &ItemStackHolder::startPosition)
      .Field("addOffset", &ItemStackHolder::addOffset)
      .Field("itemOffset", &ItemStackHolder::itemOffset)
      .Field("ifCharacter", &ItemStackHolder::ifCharacter)
      .Field("stoneOffset", &ItemStackHolder::stoneOffset)
      .Field("diamondOffset", &ItemStackHolder::diamondOffset)
      .Field("ringOffset", &ItemStackHolder::ringOffset)
      .Field("crownOffset", &ItemStackHolder::crownOffset)
      .Field("currentRow", &ItemStackHolder::currentRow)
      .Field("totalItemInRow", &ItemStackHolder::totalItemInRow)
      .Field("maxItemInRow", &ItemStackHolder::maxItemInRow);
}

void ItemStackHolder::OnPooled() { Node().ReserveChildren(maxStackSize); }

void ItemStackHolder::OnCreate() {
  currentChildPos = Vec3(0.0f);
  if (useGrid) {
    InitFirstStack();
  } else if (hasFirstPosition) {
    currentChildPos = startPosition;
  }
  // A stack filled up to its capacity during play adds children without growing the list.
  Node().ReserveChildren(maxStackSize);
}

void ItemStackHolder::OnStart() {
  indicator = indicatorUI ? indicatorUI->GetComponent<WorldMarker>() : nullptr;
}

void ItemStackHolder::InitFirstStack() {
  // A single row loads nothing: it starts at the node's origin with the stack's own step, and
  // its counters keep the designer's values until the first removal loads the row.
  if (static_cast<int>(offsetGrid.size()) - 1 > 0) {
    currentRow = 0;
    InitStackRow(0);
  }
  std::int32_t capacity = 0;
  for (const OffsetGrid& row : offsetGrid) capacity += row.rowMaxLimit;
  maxStackSize = capacity;
}

void ItemStackHolder::InitStackRow(std::int32_t row) {
  const OffsetGrid& grid = offsetGrid[static_cast<std::size_t>(row)];
  currentChildPos = grid.startPosition;
  itemOffset = grid.itemOffset;
  totalItemInRow = 0;
  maxItemInRow = grid.rowMaxLimit;
}

Vec3 ItemStackHolder::StepOf(const SceneNode& item) const {
  if (!ifCharacter) return itemOffset;
  const auto* collectable = item.Object().GetComponent<ItemCollectable>();
  if (!collectable) return itemOffset;
  switch (collectable->Item) {
    case ItemType::Stone: return stoneOffset;
    case ItemType::Diamond: return diamondOffset;
    case ItemType::Crown: return crownOffset;
    case ItemType::Ring: return ringOffset;
  }
  return itemOffset;
}

void ItemStackHolder::Attach(SceneNode& item, ItemCollectable* collectable) {
  const ItemStackHolder* lastStack = collectable ? collectable->EnterStack(*this) : nullptr;
  const SceneNode* oldParent = item.Parent();
  item.SetParent(&Node(), true);
  item.SetLocalRotation(IdentityQuat());
  if (collectable) ReportArrival(oldParent, lastStack, *collectable);
}

// An item still under a stack's node comes from that stack, even one it never entered through an
// add (a pile's refiller makes its stones there); a detached one from the last stack that took it.
void ItemStackHolder::ReportArrival(const SceneNode* oldParent, const ItemStackHolder* lastStack,
                                    const ItemCollectable& item) const {
  EventReporter* events = GetScene().GetServices().events;
  if (!events) return;
  const ItemStackHolder* from = oldParent ? oldParent->Object().GetComponent<ItemStackHolder>() : nullptr;
  if (!from) from = lastStack;
  events->Report("item_moved", {{"item", item.Object().Name()},
                                ItemKindField("kind", item.Object(), item.Item),
                                {"from", from ? from->Object().Path() : std::string("pool")},
                                {"to", Object().Path()}});
}

void ItemStackHolder::AddNewItem(SceneNode* newChild) {
  if (!newChild) return;
  auto* collectable = newChild->Object().GetComponent<ItemCollectable>();
  Attach(*newChild, collectable);
  if (collectable) {
    collectable->lerpOffset = lerpOffset;
    collectable->lerpCurve = lerpCurve;
    collectable->StopLerping();
    collectable->SetTimeToLerp(GameGlobals::waitTimeLerp);
    collectable->LerpToStack(currentChildPos);
  }
  if (addOffset) AddChildOffset(*newChild);
  if (useGrid) StackGridUpdateOnAdd();
}

void ItemStackHolder::AddItem(SceneNode* newChild) {
  if (!newChild) return;
  auto* collectable = newChild->Object().GetComponent<ItemCollectable>();
  Attach(*newChild, collectable);
  if (collectable) collectable->SetPosition(currentChildPos);
  if (addOffset) AddChildOffset(*newChild);
  if (useGrid) StackGridUpdateOnAdd();
}

void ItemStackHolder::StackGridUpdateOnAdd() {
  // The last row full: the item still took the stepped position, the counter stays at the limit.
  if (totalItemInRow >= maxItemInRow) return;
  ++totalItemInRow;
  if (totalItemInRow < maxItemInRow) return;
  if (currentRow >= static_cast<std::int32_t>(offsetGrid.size()) - 1) return;
  ++currentRow;
  InitStackRow(currentRow);
}

void ItemStackHolder::RemoveItemFromGrid() {
  if (totalItemInRow != 0) {
    --totalItemInRow;
  } else {
    // The row was empty: step back to the previous row, whose limit is reloaded. On row 0 (an
    // over-filled or single-row grid) this gives limit - 1, or -1 for a limit of 0.
    if (currentRow > 0) {
      --currentRow;
      maxItemInRow = offsetGrid[static_cast<std::size_t>(currentRow)].rowMaxLimit;
    }
    totalItemInRow = maxItemInRow - 1;
  }
  // A grid without rows has no slots to return to; its position stays.
  if (offsetGrid.empty()) return;
  const OffsetGrid& row = offsetGrid[static_cast<std::size_t>(currentRow)];
  currentChildPos = row.startPosition;
  itemOffset = row.itemOffset;
  // Repeated addition, as the adds stepped the slots, so that positions agree to the last bit.
  for (std::int32_t i = 0; i < totalItemInRow; ++i) currentChildPos += itemOffset;
}

std::int32_t ItemStackHolder::GetTotalCollectedItems() const { return Node().ChildCount(); }

// The next free slot is the one the top item leaves, not the step counted back from the next
// slot: a refiller puts its copies at the node's origin without stepping, and a stack that
// counted back from them would send the next item below the floor.
SceneNode* ItemStackHolder::GetRemoveItem() {
  const int count = Node().ChildCount();
  if (count <= 0) return nullptr;
  SceneNode& top = Node().Child(count - 1);
  if (useGrid) {
    RemoveItemFromGrid();
  } else if (addOffset) {
    currentChildPos = SlotOf(top);
  }
  return &top;
}

void ItemStackHolder::GiveBackSlot(const SceneNode& item) {
  if (item.Parent() != &Node()) return;
  if (useGrid) {
    RemoveItemFromGrid();
  } else if (addOffset) {
    currentChildPos = SlotOf(item);
  }
}

Vec3 ItemStackHolder::SlotOf(const SceneNode& item) {
  const auto* collectable = item.Object().GetComponent<ItemCollectable>();
  if (collectable && collectable->lerping) return collectable->target;
  return item.LocalPosition();
}

SceneNode* ItemStackHolder::GetRemoveItem(ItemType itemType) {
  const int count = Node().ChildCount();
  for (int i = count - 1; i >= 0; --i) {
    SceneNode& child = Node().Child(i);
    const auto* collectable = child.Object().GetComponent<ItemCollectable>();
    if (!collectable || collectable->Item != itemType) continue;
    const bool top = i == count - 1;
    if (useGrid) {
      RemoveItemFromGrid();
    } else if (addOffset) {
      // From the middle the items above close the gap, so the step of the match is given back.
      if (top)
        currentChildPos = SlotOf(child);
      else
        RemoveChildOffset(child);
    }
    lastElementRemoved = i;
    removedItemPos = child.Position();
    if (!top) RePositionStack();
    return &child;
  }
  return nullptr;
}

void ItemStackHolder::RePositionStack() {
  // Every item above the gap drops into the world position of the one below it, at once; when
  // the caller detaches the removed item the child indices close up the same way.
  const int count = Node().ChildCount();
  while (lastElementRemoved < count - 1) {
    ++lastElementRemoved;
    SceneNode& child = Node().Child(lastElementRemoved);
    nextItemPos = child.Position();
    child.SetPosition(removedItemPos);
    removedItemPos = nextItemPos;
  }
}

void ItemStackHolder::ShowIndicator(bool show, bool updatePos) {
  if (!indicatorUI) return;
  // A station asks when it is enabled, which may come before this stack's first frame; without
  // the component the marker's object itself would be switched off, and never drawn again.
  if (!indicator) indicator = indicatorUI->GetComponent<WorldMarker>();
  if (!indicator) {
    indicatorUI->SetActive(show);
    return;
  }
  if (updatePos) indicator->Node().SetLocalPosition(currentChildPos);
  indicator->visible = show;
}

bool ItemStackHolder::IsStackFullAfterSend() {
  if (itemsInMachine >= maxStackSize) return true;
  ++itemsInMachine;
  return false;
}

}  // namespace larkspin
