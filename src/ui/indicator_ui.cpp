/*
 * Puts an indicator in the hands of the marker renderer and gives it the canvas that draws it.
 * Enabling or pooling registers it with the renderer found through the scene's holder.
 * CreateIndicatorCanvas then builds the overlay from the marker template, and from there on label
 * text can reach the screen.
 */
#include "ui/indicator_ui.h"

#include <memory>

#include "platform/scene_files/component_registry.h"
#include "platform/core/scene.h"
#include "ui/canvas_ui_overlay.h"
#include "ui/indicator_renderer_script.h"

namespace larkspin {

void IndicatorUI::Describe(FieldTable<IndicatorUI>& table) {
  table.Field("visible", &WorldMarker::visible)
      .Field("markerTemplate", &IndicatorUI::markerTemplate)
      .Field("indicatorSize", &IndicatorUI::indicatorSize);
}

void IndicatorUI::OnEnable() { RegisterWithHolder(); }

void IndicatorUI::OnPooled() {
  RegisterWithHolder();
  MakeCanvasesAhead();
}

// Without a holder in the scene the indicator is never drawn.
void IndicatorUI::RegisterWithHolder() {
  IndicatorRendererScript* holder = IndicatorRendererScript::Instacne(GetScene());
  if (holder && holder->indicatorRenderer) Register(*holder->indicatorRenderer);
}

void IndicatorUI::CreateIndicatorCanvas(MarkerRenderer& renderer) {
  auto canvas = std::make_unique<CanvasUIOverlay>();
  // Taken before the move into AddCanvas below, which leaves `canvas` empty. This pointer owns
  // nothing; UpdateText reaches the overlay through it.
  indicatorCanvasOnScreen = canvas.get();
  canvas->SetMarkerTemplate(markerTemplate);
  canvas->Create(*this, renderer);
  AddCanvas(renderer, std::move(canvas));
}

void IndicatorUI::UpdatePosition(Vec3 pos) { Node().SetLocalPosition(pos); }

void IndicatorUI::UpdateText(const std::string& textValue) {
  if (indicatorCanvasOnScreen && IsStarted()) indicatorCanvasOnScreen->UpdateText(textValue);
}

}  // namespace larkspin
