/*
 * Walks a canvas's tree depth first, carrying down whether an ancestor was anchored to the top
 * edge, and lowers one shared minimum for each such element that draws something.
 */
#include "app/desktop/hud/hud_band.h"

#include <algorithm>

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/core/scene_object.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_node.h"

namespace larkspin {

namespace {

// An empty label takes no room, but a live image counts even without a sprite.
bool Drawn(const SceneObject& object) {
  const auto live = [&](const auto* component) { return component && component->IsLive(); };
  const TextLabel* label = object.GetComponent<TextLabel>();
  return live(object.GetComponent<Image>()) || (live(label) && !label->text.empty()) ||
         live(object.GetComponent<Button>());
}

void Lower(const SceneObject& object, bool underTop, float& bottom) {
  if (!object.ActiveInScene()) return;
  const UiNode* ui = object.GetComponent<UiNode>();
  // A node anchored to the top edge, and everything inside it, belongs to the band.
  const bool top = underTop || (ui && ui->AnchorMin().y >= 1.0f && ui->AnchorMax().y >= 1.0f);
  // The rectangle's y is its lower edge: after elements at 1800 and 1850, the band still ends at
  // 1800.
  if (top && ui && Drawn(object)) bottom = std::min(bottom, ui->ScreenRect().y);
  for (const SceneNode* child : object.Node().Children()) Lower(child->Object(), top, bottom);
}

}  // namespace

float HudBandBottom(const SceneObject& canvasRoot, float screenHeight) {
  float bottom = screenHeight;
  Lower(canvasRoot, false, bottom);
  return bottom;
}

}  // namespace larkspin
