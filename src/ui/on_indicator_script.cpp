/*
 * Passes a marker's label on to the TextLabel set by the scene file; where none is set, the text
 * is dropped without an error.
 */
#include "ui/on_indicator_script.h"

#include "platform/scene_files/component_registry.h"
#include "platform/ui/text_label.h"

namespace larkspin {

void OnIndicatorScript::Describe(FieldTable<OnIndicatorScript>& table) {
  table.Field("indicatorText", &OnIndicatorScript::indicatorText)
      .Field("dontUpdateX", &OnIndicatorScript::dontUpdateX)
      .Field("dontUpdateY", &OnIndicatorScript::dontUpdateY);
}

void OnIndicatorScript::UpdateText(const std::string& textValue) {
  if (indicatorText) indicatorText->SetText(textValue);
}

}  // namespace larkspin
