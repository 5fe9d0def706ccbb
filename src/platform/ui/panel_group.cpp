/*
 * Answers both questions by walking from the object itself up to the root, so a group on the
 * object counts too and a disabled group is passed over.
 */
#include "platform/ui/panel_group.h"

#include "platform/scene_files/component_registry.h"
#include "platform/core/scene_object.h"

namespace larkspin {

void PanelGroup::Describe(FieldTable<PanelGroup>& table) {
  table.Field("alpha", &PanelGroup::alpha)
      .Field("blocksInput", &PanelGroup::blocksInput)
      .Field("interactable", &PanelGroup::interactable);
}

float PanelGroup::EffectiveAlpha(const SceneObject& object) {
  float alpha = 1.0f;
  // Nested groups at 0.5 and 0.5 give 0.25; with no group the result stays 1.
  for (const SceneObject* o = &object; o; o = o->Parent())
    if (const auto* group = o->GetComponent<PanelGroup>(); group && group->Enabled()) alpha *= group->alpha;
  return alpha;
}

bool PanelGroup::TakesInput(const SceneObject& object) {
  // One refusing group settles it: a group nearer the object cannot switch input back on.
  for (const SceneObject* o = &object; o; o = o->Parent())
    if (const auto* group = o->GetComponent<PanelGroup>(); group && group->Enabled())
      if (!group->interactable || !group->blocksInput) return false;
  return true;
}

}  // namespace larkspin
