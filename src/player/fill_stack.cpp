#include "player/fill_stack.h"

#include <algorithm>

#include "items/item_collectable.h"
#include "items/item_stack_holder.h"
#include "platform/core/instantiate.h"
#include "platform/core/named_pool.h"
#include "platform/core/scene.h"
#include "platform/core/scene_node.h"
#include "platform/core/scene_object.h"
#include "platform/scene_files/component_registry.h"
#include "platform/scene_files/load_budget.h"
#include "production/machine_activities.h"
#include "production/trash_bin.h"

namespace larkspin {

namespace {

std::int32_t Capacity(const ItemStackHolder* stack) { return stack ? std::max(stack->maxStackSize, 0) : 0; }

// A pile's items leave it only onto the player's back; from there they go to a machine that
// takes their kind (its input stack, then inside it, which the room left on its output bounds) or
// into the bin. Those stacks' capacities bound how many can be away from the pile at once,
// wherever they stand in the scene, switched on or not yet.
std::int32_t CopiesAwayAtOnce(const SceneNode& node, ItemType kind) {
  std::int32_t away = 0;
  const SceneObject& object = node.Object();
  if (const auto* back = object.GetComponent<ItemStackHolder>(); back && back->ifCharacter) away += Capacity(back);
  if (const auto* station = object.GetComponent<MachineActivities>(); station && station->requiredItem == kind)
    away += Capacity(station->itemStackHold) + Capacity(station->outPutStack);
  if (const auto* bin = object.GetComponent<TrashBin>()) away += Capacity(bin->itemStackHold);
  for (const SceneNode* child : node.Children()) away += CopiesAwayAtOnce(*child, kind);
  return away;
}

}  // namespace

void FillStack::Describe(FieldTable<FillStack>& table) {
  table.Field("delay", &FillStack::delay).Field("objToFill", &FillStack::objToFill).Field("limit", &FillStack::limit, IntRange{0, kMaxStackItems});
}

void FillStack::OnStart() {
  MakeCopies();
  InvokeRepeating("FillArray", 0.0f, delay, [this] { FillArray(); });
}

void FillStack::MakeCopies() {
  if (!objToFill || limit <= 0) return;
  const auto* item = objToFill->GetComponent<ItemCollectable>();
  const std::int32_t away = item ? CopiesAwayAtOnce(GetScene().RootNode(), item->Item) : 0;
  const auto count = static_cast<std::size_t>(limit + away);
  // Under the pool, where copies that are used up are sent back; the pile's own node must stay
  // empty until it refills.
  NamedPool* pool = NamedPool::Instance();
  SceneObject* holder = pool ? &pool->Object() : nullptr;
  copies_.reserve(count);
  while (copies_.size() < count) {
    SceneObject& copy = InstantiateInactive(*objToFill, holder);
    NamedPool::TellPooled(copy);
    copies_.push_back(&copy);
  }
}

void FillStack::FillArray() {
  if (Node().ChildCount() > 0 || !objToFill) return;
  // The search for a free copy goes on from the last one found, so a refill looks at each
  // copy once.
  std::size_t searchFrom = 0;
  for (std::int32_t i = 0; i < limit; ++i) {
    SceneObject& copy = NextCopy(searchFrom);
    copy.Node().SetLocalPosition(Vec3(0.0f));
    copy.SetActive(true);
  }
}

// Switched off, a copy is free again wherever it hangs, as the pool's are.
SceneObject& FillStack::NextCopy(std::size_t& searchFrom) {
  for (; searchFrom < copies_.size(); ++searchFrom) {
    SceneObject* copy = copies_[searchFrom];
    if (copy->ActiveSelf()) continue;
    ++searchFrom;
    copy->Node().SetParent(&Node(), false);
    copy->Node().SetLocalRotation(objToFill->Node().LocalRotation());
    copy->Node().SetLocalScale(objToFill->Node().LocalScale());
    return *copy;
  }
  SceneObject& made = Instantiate(*objToFill, &Object());
  copies_.push_back(&made);
  searchFrom = copies_.size();
  return made;
}

}  // namespace larkspin
