/*
 * Switches another object on, then off again through a named delayed call owned by this component.
 */
#include "items/on_object_disable.h"

#include "platform/scene_files/component_registry.h"
#include "platform/core/scene_object.h"

namespace larkspin {

void OnObjectDisable::Describe(FieldTable<OnObjectDisable>& table) {
  table.Field("obj", &OnObjectDisable::obj);
}

void OnObjectDisable::ShowObjectOnScreen() {
  if (obj) obj->SetActive(true);
  // The pending hide is dropped first: calls at 0 s and 1 s hide at 2.5 s.
  CancelInvoke("HideObject");
  Invoke("HideObject", kShowSeconds, [this] { HideObject(); });
}

void OnObjectDisable::HideObject() {
  if (obj) obj->SetActive(false);
}

}  // namespace larkspin
