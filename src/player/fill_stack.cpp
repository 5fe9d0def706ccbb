#include "player/fill_stack.h"

#include "platform/scene_files/component_registry.h"
#include "platform/core/instantiate.h"
#include "platform/scene_files/load_budget.h"
#include "platform/core/scene_object.h"

namespace larkspin {

void FillStack::Describe(FieldTable<FillStack>& table) {
  table.Field("delay", &FillStack::delay).Field("objToFill", &FillStack::objToFill).Field("limit", &FillStack::limit, IntRange{0, kMaxStackItems});
}

void FillStack::OnStart() { InvokeRepeating("FillArray", 0.0f, delay, [this] { FillArray(); }); }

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
