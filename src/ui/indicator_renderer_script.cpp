/*
 * Publishes one holder of the indicator renderer through a static pointer, which creation,
 * destruction and lookup share.
 */
#include "ui/indicator_renderer_script.h"

#include "platform/scene_files/component_registry.h"
#include "platform/ui/marker_renderer.h"
#include "platform/core/scene.h"

namespace larkspin {

IndicatorRendererScript* IndicatorRendererScript::_instance = nullptr;

void IndicatorRendererScript::Describe(FieldTable<IndicatorRendererScript>& table) {
  table.Field("indicatorRenderer", &IndicatorRendererScript::indicatorRenderer);
}

// A freed holder must never stay published.
IndicatorRendererScript::~IndicatorRendererScript() {
  if (_instance == this) _instance = nullptr;
}

void IndicatorRendererScript::OnCreate() {
  // The first holder stays published, even when another is created, until it is destroyed or
  // Instacne finds one for a different scene.
  if (!_instance) _instance = this;
}

IndicatorRendererScript* IndicatorRendererScript::Instacne(Scene& scene) {
  if (_instance && &_instance->GetScene() == &scene) return _instance;
  IndicatorRendererScript* found = scene.RootNode().Object().GetComponentInChildren<IndicatorRendererScript>();
  // A failed search leaves the published holder in place for its own scene.
  if (found) _instance = found;
  return found;
}

}  // namespace larkspin
