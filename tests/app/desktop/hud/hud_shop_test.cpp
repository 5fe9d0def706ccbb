/*
 * Paints scenes loaded from data, rather than built by hand, and checks what reaches the batch.
 * The shop is fitted to the window, stepped past its opening and painted, and then heap
 * allocations are counted over further frames. Another test gathers sprite names from the scene
 * and prefab files and looks each up in the atlas, and the last compares a marker's label with the
 * camera's own projection. FitToWindow has to run before stepping and painting, so that canvases,
 * cameras and painter agree on the size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/desktop/hud/hud_painter.h"
#include "app/desktop/hud/batch_quads.h"
#include "app/desktop/hud/shared_atlas.h"
#include "heap_allocations.h"
#include "platform/ui/canvas.h"
#include "platform/ui/panel_group.h"
#include "platform/ui/scene_camera.h"
#include "platform/scene_files/scene_loader.h"
#include "scenes/shop_fixture.h"
#include "ui/ui_manager.h"

namespace larkspin {
namespace {

using test::DrawnQuad;

constexpr Vec2 kWindow{540, 960};

// What the window does before every frame: UI pixels and camera pixels are the drawable's.
void FitToWindow(Scene& scene) {
  // Walks everything below the root with its own stack. The order of visits does not matter, as
  // each object is set on its own. Canvases or cameras created later are not covered until this is
  // called again.
  std::vector<SceneObject*> pending;
  for (SceneNode* child : scene.RootNode().Children()) pending.push_back(&child->Object());
  while (!pending.empty()) {
    SceneObject* object = pending.back();
    pending.pop_back();
    if (auto* canvas = object->GetComponent<Canvas>()) canvas->SetScreenSize(kWindow);
    if (auto* camera = object->GetComponent<SceneCamera>()) camera->SetPixelViewport(0, 0, kWindow.x, kWindow.y);
    for (SceneNode* child : object->Node().Children()) pending.push_back(&child->Object());
  }
}

// Looks for a quad starting at the character's left edge in the atlas. Exact comparison of floats
// works because the value is copied, not computed again.
bool Shows(const std::vector<DrawnQuad>& quads, char32_t character) {
  const float u = test::SharedAtlas().Font().Find(character).uv.u0;
  return std::any_of(quads.begin(), quads.end(), [u](const DrawnQuad& q) { return q.u0 == u; });
}

class HudShopTest : public test::ShopFixture {
 protected:
  // Painter and batch live as long as the test, so storage grown in one frame is there for the
  // next. Making them anew each frame would spoil the allocation count.
  HudPainter painter{test::SharedAtlas()};
  HudBatch batch;
};

TEST_F(HudShopTest, TheRunningShopPaintsItsHudWithoutAllocating) {
  ASSERT_TRUE(loaded);
  FitToWindow(scene);
  Run(0.5f);
  Get<UIManager>("UI")->PlayBtn();
  // The first tutorial step glides the camera to its target with the HUD faded out.
  const PanelGroup& gameplay = *Get<PanelGroup>("HUD/GamePlay");
  // Waits for the fade to end at exactly 1. The painter draws nothing below a group at zero alpha,
  // so painting too soon could miss the cash counter.
  ASSERT_TRUE(RunUntil(30.0f, [&] { return gameplay.alpha == 1.0f; }));

  // This paint comes before the counting starts, so buffers that grow on first use are not charged
  // to the frames measured below.
  painter.Paint(scene, kWindow, batch);
  const auto quads = test::QuadsOf(batch);
  EXPECT_TRUE(Shows(quads, U'7') && Shows(quads, U'5')) << "the cash counter's 75";
  EXPECT_EQ(log.Text().find("not a sprite the HUD draws"), std::string::npos) << log.Text();

  const std::size_t before = heap::HeapAllocations();
  for (int frame = 0; frame < 10; ++frame) {
    scene.Step(test::kFrame);
    painter.Paint(scene, kWindow, batch);
  }
  // The difference is taken before the check, so nothing the test framework allocates is counted.
  const std::size_t during = heap::HeapAllocations() - before;
  // Stepping the running shop allocates nothing either, so any count here is the HUD's.
  EXPECT_EQ(during, 0u);
}

// The sprite names the shop's designers write, in the scene and its prefabs.
void CollectSpriteNames(const nlohmann::json& value, std::vector<std::string>& names) {
  // Searches objects and arrays to any depth and keeps duplicates; other values end the recursion.
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) {
      const std::string& key = it.key();
      // Matches the key "sprite" itself or a longer key ending in "Sprite": "iconSprite" has 10
      // characters, so the comparison starts at 4. A bare "Sprite" has only 6 and does not match.
      const bool spriteField = key == "sprite" || (key.size() > 6 && key.compare(key.size() - 6, 6, "Sprite") == 0);
      if (spriteField && it->is_string() && !it->get<std::string>().empty()) names.push_back(it->get<std::string>());
      CollectSpriteNames(*it, names);
    }
  } else if (value.is_array()) {
    for (const auto& element : value) CollectSpriteNames(element, names);
  }
}

TEST(HudShopSpritesTest, EverySpriteTheShopNamesIsOneTheHudDraws) {
  const std::filesystem::path scenes = std::filesystem::path(LARKSPIN_ASSETS_DIR) / "scenes";
  std::vector<std::string> names;
  std::vector<std::filesystem::path> files{scenes / "shop.json", scenes / "loading.json"};
  // Every entry in the folder is parsed as JSON, so a file of another kind put there makes the
  // test fail.
  for (const auto& entry : std::filesystem::directory_iterator(scenes / "prefabs")) files.push_back(entry.path());
  for (const auto& file : files) {
    std::ifstream in(file);
    ASSERT_TRUE(in) << file;
    CollectSpriteNames(nlohmann::json::parse(in), names);
  }
  // Without this, a search that found no names would let the loop below pass without checking
  // anything.
  EXPECT_FALSE(names.empty());
  for (const std::string& name : names) EXPECT_NE(test::SharedAtlas().Sprites().Find(name), nullptr) << name;
}

// A full-stack marker as the designers lay it out: the HUD draws its label where the stack is.
TEST(HudMarkerTest, AFullStackMarkerIsDrawnOverItsStack) {
  // The scene text names game components by type, so they are registered before it is loaded.
  RegisterGameComponents();
  Scene scene;
  const SceneLoadResult result = LoadSceneText(scene, R"({
    "prefabs": [{"name": "FullMarker", "components": [{"type": "UiNode"},
                  {"type": "OnIndicatorScript", "indicatorText": "Label"}],
                 "children": [{"name": "Label", "components": [{"type": "UiNode"},
                                {"type": "TextLabel", "text": "MAX"}]}]}],
    "objects": [
      {"name": "Camera", "position": [0, 0, -10], "components": [{"type": "SceneCamera"}]},
      {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
        {"name": "Markers", "components": [{"type": "UiNode", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                            "sizeDelta": [0, 0]},
                                           {"type": "MarkerRenderer", "camera": "Camera", "margin": 40}]}]},
      {"name": "Indicators", "components": [{"type": "IndicatorRendererScript", "indicatorRenderer": "HUD/Markers"}]},
      {"name": "Stack", "position": [2, 1, 0], "components": [{"type": "IndicatorUI", "visible": true,
        "markerTemplate": "@FullMarker", "indicatorSize": {"width": 120, "height": 60}}]}]})",
                                               "markers.json", ".");
  ASSERT_TRUE(result.ok) << result.error;
  FitToWindow(scene);
  scene.Step(test::kFrame);
  scene.Step(test::kFrame);

  HudPainter painter(test::SharedAtlas());
  HudBatch batch;
  painter.Paint(scene, kWindow, batch);
  const auto quads = test::QuadsOf(batch);
  ASSERT_EQ(quads.size(), 3u);  // "MAX", a quad a glyph
  float x0 = 1e9f, x1 = -1e9f;
  for (const DrawnQuad& q : quads) {
    x0 = std::min(x0, q.x0);
    x1 = std::max(x1, q.x1);
  }
  // The camera's own projection is the reference. It can be compared with the quads because
  // FitToWindow gave the camera the painted window as its viewport.
  const Vec3 stack = scene.Find("Camera")->GetComponent<SceneCamera>()->WorldToScreenPoint({2, 1, 0});
  EXPECT_NEAR((x0 + x1) / 2, stack.x, 3.0f);

  scene.Find("Stack")->Node().SetPosition({0, 0, -20});  // behind the camera: the marker hides
  scene.Step(test::kFrame);
  // The batch still holds the three glyphs from before, so an empty result also shows that Paint
  // clears it.
  painter.Paint(scene, kWindow, batch);
  EXPECT_TRUE(batch.Vertices().empty());
}

}  // namespace
}  // namespace larkspin
