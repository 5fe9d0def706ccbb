// Field tables and the small behaviours of the UI widgets.

#include "platform/button.h"
#include "platform/component_registry.h"
#include "platform/image.h"
#include "platform/panel_group.h"
#include "platform/scene_object.h"
#include "platform/text_label.h"

namespace larkspin {

// Pairs each alignment with its spelling, one entry per value named here.
template <>
struct EnumNames<TextAlignment> {
  static constexpr std::string_view kTypeName = "TextAlignment";
  static std::span<const EnumEntry<TextAlignment>> Entries() {
    // Static, so the span still points at live entries after the call has returned.
    static constexpr EnumEntry<TextAlignment> entries[] = {
        {"Left", TextAlignment::Left}, {"Center", TextAlignment::Center}, {"Right", TextAlignment::Right}};
    return entries;
  }
};

void TextLabel::Describe(FieldTable<TextLabel>& table) {
  table.Field("text", &TextLabel::text)
      .Field("fontSize", &TextLabel::fontSize)
      .Field("color", &TextLabel::color)
      .Field("alignment", &TextLabel::alignment);
}

void Image::Describe(FieldTable<Image>& table) {
  table.Field("sprite", &Image::sprite).Field("color", &Image::color);
}

void BarImage::Describe(FieldTable<BarImage>& table) {
  table.Field("sprite", &BarImage::sprite).Field("color", &BarImage::color).Field("fillAmount", &BarImage::fillAmount_);
}

void PanelGroup::Describe(FieldTable<PanelGroup>& table) {
  table.Field("alpha", &PanelGroup::alpha)
      .Field("blocksInput", &PanelGroup::blocksInput)
      .Field("interactable", &PanelGroup::interactable);
}

// Multiplies the alpha of each enabled group from the object itself up to the topmost parent: a
// group of 0.5 inside another of 0.5 gives 0.25. A disabled group leaves the product as it is, and
// with no group the result is 1.
float PanelGroup::EffectiveAlpha(const SceneObject& object) {
  float alpha = 1.0f;
  for (const SceneObject* o = &object; o; o = o->Parent())
    if (const auto* group = o->GetComponent<PanelGroup>(); group && group->Enabled()) alpha *= group->alpha;
  return alpha;
}

// One enabled group on the object or above it with either flag off is enough to refuse, so
// interactable alone does not let input through. Under no enabled group the answer is true.
bool PanelGroup::TakesInput(const SceneObject& object) {
  for (const SceneObject* o = &object; o; o = o->Parent())
    if (const auto* group = o->GetComponent<PanelGroup>(); group && group->Enabled())
      if (!group->interactable || !group->blocksInput) return false;
  return true;
}

void Button::Describe(FieldTable<Button>& table) {
  table.Field("interactable", &Button::interactable).Field("onClick", &Button::onClick).Operation("Click", &Button::ClickFromEvent);
}

// Nothing is cached: the walk up the parents is repeated at each call, so a change to a group
// above counts from the next click on.
bool Button::AcceptsClicks() const { return IsLive() && interactable && PanelGroup::TakesInput(Object()); }

// The result tells whether onClick was invoked; a refused click returns false and runs no handler.
bool Button::Click() {
  if (!AcceptsClicks()) return false;
  onClick.Invoke();
  return true;
}

}  // namespace larkspin
