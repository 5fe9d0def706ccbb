#include "app/desktop/input/pointer_target.h"

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/panel_group.h"
#include "platform/core/scene.h"
#include "platform/ui/ui_node.h"

namespace larkspin {

namespace {

bool LetsInputThrough(const SceneObject& object) {
  for (const SceneObject* o = &object; o; o = o->Parent()) {
    if (const auto* group = o->GetComponent<PanelGroup>(); group && group->Enabled() && !group->blocksInput) {
      return true;
    }
  }
  return false;
}

// Depth first in drawing order, so the last catcher found is the topmost.
void Search(const SceneNode& node, Vec2 point, PointerTarget& target) {
  for (const SceneNode* child : node.Children()) {
    const SceneObject& object = child->Object();
    if (!object.ActiveInScene()) continue;
    const auto* ui = object.GetComponent<UiNode>();
    // A switched-off button is no button; its image, if any, still catches.
    Button* button = object.GetComponent<Button>();
    if (button && !button->Enabled()) button = nullptr;
    const bool catches = button || object.GetComponent<Image>();
    if (ui && catches && ui->Contains(point) && !LetsInputThrough(object)) {
      target = {button, true};
    }
    Search(*child, point, target);
  }
}

}  // namespace

PointerTarget FindPointerTarget(Scene& scene, Vec2 point) {
  PointerTarget target;
  Search(scene.RootNode(), point, target);
  return target;
}

}  // namespace larkspin
