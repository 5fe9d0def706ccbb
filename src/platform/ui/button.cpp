/*
 * Lets a click through to `onClick` only when the button is live, interactable and under no live
 * panel group that refuses input; a refused click returns false and invokes nothing.
 */
#include "platform/ui/button.h"

#include "platform/scene_files/component_registry.h"
#include "platform/ui/panel_group.h"
#include "platform/core/scene_object.h"

namespace larkspin {

void Button::Describe(FieldTable<Button>& table) {
  table.Field("interactable", &Button::interactable).Field("onClick", &Button::onClick).Operation("Click", &Button::ClickFromEvent);
}

bool Button::AcceptsClicks() const { return IsLive() && interactable && PanelGroup::TakesInput(Object()); }

bool Button::Click() {
  if (!AcceptsClicks()) return false;
  onClick.Invoke();
  return true;
}

}  // namespace larkspin
