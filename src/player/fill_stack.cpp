#include "player/fill_stack.h"

#include "platform/component_registry.h"
#include "platform/instantiate.h"
#include "platform/scene_object.h"

namespace larkspin {

void FillStack::Describe(FieldTable<FillStack>& table) {
  table.Field("delay", &FillStack::delay).Field("objToFill", &FillStack::objToFill).Field("limit", &FillStack::limit);
}

void FillStack::OnStart() { InvokeRepeating("FillArray", 0.0f, delay, [this] { FillArray(); }); }

void FillStack::FillArray() {
  if (Node().ChildCount() > 0 || !objToFill) return;
  for (std::int32_t i = 0; i < limit; ++i) {
    SceneObject& copy = NextCopy();
    copy.Node().SetLocalPosition(Vec3(0.0f));
    copy.SetActive(true);
  }
}

// Switched off, a copy is free again wherever it hangs, as the pool's are.
SceneObject& FillStack::NextCopy() {
  for (SceneObject* copy : copies_) {
    if (copy->ActiveSelf()) continue;
    copy->Node().SetParent(&Node(), false);
    copy->Node().SetLocalRotation(objToFill->Node().LocalRotation());
    copy->Node().SetLocalScale(objToFill->Node().LocalScale());
    return *copy;
  }
  SceneObject& made = Instantiate(*objToFill, &Object());
  copies_.push_back(&made);
  return made;
}

}  // namespace larkspin
