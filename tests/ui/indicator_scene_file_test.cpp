/*
 * Loads a small scene from JSON text and follows one marker from the file to the screen. The load
 * has to turn names into pointers: the camera by object name, the renderer by its path under the
 * HUD, the template by an @ name among the prefabs. One frame then puts a copy of the template
 * under the renderer, sized by the indicator, and text given to the indicator reaches the label of
 * that copy.
 */
#include <gtest/gtest.h>

#include "catalog/game_components.h"
#include "platform/ui/marker_renderer.h"
#include "platform/core/scene.h"
#include "platform/ui/scene_camera.h"
#include "platform/scene_files/scene_loader.h"
#include "platform/ui/text_label.h"
#include "ui/indicator_renderer_script.h"
#include "ui/indicator_ui.h"
#include "ui/on_indicator_script.h"

namespace larkspin {
namespace {

// The whole chain as a designer lays it out: a renderer on the HUD canvas, its holder, a marker
// template among the prefabs, and a full-stack indicator that shows a label over its stack.
TEST(IndicatorSceneFileTest, AMarkerLaidOutInASceneFileIsDrawnOverItsStack) {
  RegisterGameComponents();
  Scene scene;
  const SceneLoadResult result = LoadSceneText(scene, R"({
    "prefabs": [{"name": "FullMarker", "components": [{"type": "UiNode"},
                  {"type": "OnIndicatorScript", "indicatorText": "Label", "dontUpdateX": true}],
                 "children": [{"name": "Label", "components": [{"type": "UiNode"},
                                {"type": "TextLabel", "text": "MAX"}]}]}],
    "objects": [
      {"name": "Camera", "components": [{"type": "SceneCamera"}]},
      {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
        {"name": "Markers", "components": [{"type": "UiNode", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                            "sizeDelta": [0, 0]},
                                           {"type": "MarkerRenderer", "camera": "Camera", "margin": 40}]}]},
      {"name": "Indicators", "components": [{"type": "IndicatorRendererScript", "indicatorRenderer": "HUD/Markers"}]},
      {"name": "Stack", "position": [0, 0, 10], "components": [{"type": "IndicatorUI", "visible": true,
        "markerTemplate": "@FullMarker", "indicatorSize": {"offScreenOffsetX": 3, "width": 80, "height": 48}}]}]})",
                                               "shop.json", ".");
  // Stops here with the loader's message, since the lookups below dereference what they find
  // without a null check.
  ASSERT_TRUE(result.ok) << result.error;
  const auto& renderer = *scene.Find("HUD/Markers")->GetComponent<MarkerRenderer>();
  EXPECT_EQ(renderer.camera, scene.Find("Camera")->GetComponent<SceneCamera>());
  EXPECT_FLOAT_EQ(renderer.margin, 40.0f);
  EXPECT_EQ(IndicatorRendererScript::Instacne(scene)->indicatorRenderer, &renderer);
  auto& indicator = *scene.Find("Stack")->GetComponent<IndicatorUI>();
  EXPECT_FLOAT_EQ(indicator.indicatorSize.offScreenOffsetX, 3.0f);
  EXPECT_TRUE(indicator.IsVisible());

  // The marker is made in the indicator's first frame, so it can be looked up under the renderer
  // only after this step.
  scene.Step(0.125f);
  SceneObject* marker = scene.Find("HUD/Markers/FullMarker");
  ASSERT_NE(marker, nullptr);
  EXPECT_TRUE(marker->ActiveInScene());
  // 80 x 48 is the width and height in indicatorSize; the template's own UiNode gives no size.
  EXPECT_EQ(marker->GetComponent<UiNode>()->Size(), Vec2(80, 48));
  EXPECT_TRUE(marker->GetComponent<OnIndicatorScript>()->dontUpdateX);
  // The label starts as MAX from the prefab, so finding FULL on the copy's child shows that
  // indicatorText leads to the copy's own label.
  indicator.UpdateText("FULL");
  EXPECT_EQ(marker->FindChild("Label")->GetComponent<TextLabel>()->text, "FULL");
}

}  // namespace
}  // namespace larkspin
