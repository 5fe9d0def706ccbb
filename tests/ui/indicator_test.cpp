// Markers over world objects: IndicatorUI with its CanvasUIOverlay, drawn by the renderer that
// IndicatorRendererScript holds.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "catalog/game_components.h"
#include "heap_allocations.h"
#include "items/item_stack_holder.h"
#include "platform/core/named_pool.h"
#include "platform/ui/canvas.h"
#include "platform/core/captured_log.h"
#include "platform/ui/marker_renderer.h"
#include "platform/core/scene.h"
#include "platform/sequences/character_animator.h"
#include "platform/sequences/path_follower.h"
#include "platform/ui/scene_camera.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_node.h"
#include "ui/canvas_ui_overlay.h"
#include "ui/indicator_renderer_script.h"
#include "ui/indicator_ui.h"
#include "ui/on_indicator_script.h"

namespace larkspin {
namespace {

constexpr float kFrame = 0.125f;

// A 1080 x 1920 screen at scale 1 and a camera at the origin looking along +z, so that a target
// straight ahead lands on the screen's centre (540, 960) exactly. The renderer is a 400 x 400
// rectangle whose centre sits `offset` pixels from the screen's centre: moving it moves the
// target within its rectangle, to the pixel.
class MarkerScene {
 public:
  explicit MarkerScene(Vec2 offset = {0, 0}, float margin = 0.0f, IndicatorSize size = {},
                       bool withLabel = true) {
    RegisterGameComponents();  // markers are copied from their template
    Scene::BuildScope building(scene);
    SceneObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<Canvas>();
    camera = &scene.CreateObject("Camera").AddComponent<SceneCamera>();

    rendererObject = &scene.CreateObject("Markers", &canvasObject);
    auto& area = rendererObject->AddComponent<UiNode>();
    area.SetSizeDelta({400, 400});
    area.SetAnchoredPosition(offset);
    renderer = &rendererObject->AddComponent<MarkerRenderer>();
    renderer->camera = camera;
    renderer->margin = margin;
    scene.CreateObject("Indicators").AddComponent<IndicatorRendererScript>().indicatorRenderer = renderer;

    SceneObject& templates = scene.CreateObject("Templates");
    templates.SetActive(false);
    SceneObject& markerTemplate = scene.CreateObject("Marker", &templates);
    markerTemplate.AddComponent<UiNode>();
    if (withLabel) {
      SceneObject& label = scene.CreateObject("Label", &markerTemplate);
      label.AddComponent<UiNode>();
      markerTemplate.AddComponent<OnIndicatorScript>().indicatorText = &label.AddComponent<TextLabel>();
    }

    target = &scene.CreateObject("Stack");
    target->Node().SetLocalPosition({0, 0, 10});
    indicator = &target->AddComponent<IndicatorUI>();
    indicator->markerTemplate = &markerTemplate;
    indicator->indicatorSize = size;
    indicator->ShowIndicator(true);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) scene.Step(kFrame);
  }
  // The marker made for the renderer, once the indicator has had its first frame.
  SceneObject* Marker() const {
    const MarkerCanvas* canvas = indicator->CanvasFor(*renderer);
    return canvas ? canvas->marker : nullptr;
  }
  bool Shown() const { return Marker() && Marker()->ActiveInScene(); }

  Scene scene;
  SceneCamera* camera = nullptr;
  SceneObject* rendererObject = nullptr;
  MarkerRenderer* renderer = nullptr;
  SceneObject* target = nullptr;
  IndicatorUI* indicator = nullptr;
};

struct PlacementCase {
  std::string name;
  Vec2 offset;
  float margin;
  IndicatorSize size;
  bool shown;
};

class IndicatorPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

// The area is the renderer's rectangle less the margin, less half the marker on every side; its
// bounds count as inside.
TEST_P(IndicatorPlacementTest, ShowsTheMarkerExactlyWhileTheTargetIsInsideTheArea) {
  const PlacementCase& c = GetParam();
  MarkerScene shop(c.offset, c.margin, c.size);
  shop.Frames(1);
  ASSERT_NE(shop.Marker(), nullptr);
  EXPECT_EQ(shop.Shown(), c.shown);
  if (!c.shown) return;
  const Vec3 position = shop.Marker()->Node().Position();
  EXPECT_FLOAT_EQ(position.x, 540.0f);
  EXPECT_FLOAT_EQ(position.y, 960.0f);
  EXPECT_FLOAT_EQ(position.z, 0.0f);
  EXPECT_EQ(shop.Marker()->GetComponent<UiNode>()->Size(), Vec2(c.size.width, c.size.height));
}

INSTANTIATE_TEST_SUITE_P(
    Edges, IndicatorPlacementTest,
    ::testing::Values(
        // 32 x 32, margin 0: from the rectangle's edges + 16 to its edges - 16.
        PlacementCase{"LeftEdge", {184, 0}, 0, {}, true},
        PlacementCase{"PastTheLeftEdge", {185, 0}, 0, {}, false},
        PlacementCase{"RightEdge", {-184, 0}, 0, {}, true},
        PlacementCase{"PastTheRightEdge", {-185, 0}, 0, {}, false},
        PlacementCase{"BottomEdge", {0, 184}, 0, {}, true},
        PlacementCase{"PastTheBottomEdge", {0, 185}, 0, {}, false},
        PlacementCase{"TopEdge", {0, -184}, 0, {}, true},
        PlacementCase{"PastTheTopEdge", {0, -185}, 0, {}, false},
        PlacementCase{"Centre", {0, 0}, 0, {}, true},
        // The margin comes off first, then half the marker.
        PlacementCase{"LeftEdgeWithAMargin", {164, 0}, 20, {}, true},
        PlacementCase{"PastTheLeftEdgeWithAMargin", {165, 0}, 20, {}, false},
        PlacementCase{"TopEdgeWithAMargin", {0, -164}, 20, {}, true},
        PlacementCase{"PastTheTopEdgeWithAMargin", {0, -165}, 20, {}, false},
        // Width and height each inset their own axis.
        PlacementCase{"WideMarkerLeftEdge", {168, 0}, 0, {0, 64, 16}, true},
        PlacementCase{"PastTheWideMarkersLeftEdge", {169, 0}, 0, {0, 64, 16}, false},
        PlacementCase{"WideMarkerBottomEdge", {0, 192}, 0, {0, 64, 16}, true},
        PlacementCase{"PastTheWideMarkersBottomEdge", {0, 193}, 0, {0, 64, 16}, false}),
    [](const ::testing::TestParamInfo<PlacementCase>& param) { return param.param.name; });

TEST(IndicatorTest, ATargetBehindTheCameraIsHiddenWhereverItProjects) {
  MarkerScene shop;
  shop.target->Node().SetLocalPosition({0, 0, -10});  // projects onto the centre, mirrored
  shop.Frames(1);
  ASSERT_NE(shop.Marker(), nullptr);
  EXPECT_FALSE(shop.Shown());
  shop.target->Node().SetLocalPosition({0, 0, 0});  // depth 0 still counts as in front
  shop.Frames(1);
  EXPECT_TRUE(shop.Shown());
}

TEST(IndicatorTest, ClearingAVisibleFlagHidesTheMarkerOnTheNextFrame) {
  struct Case {
    const char* name;
    void (*clear)(MarkerScene&);
    void (*set)(MarkerScene&);
  };
  const Case cases[] = {
      {"indicator", [](MarkerScene& s) { s.indicator->ShowIndicator(false); },
       [](MarkerScene& s) { s.indicator->ShowIndicator(true); }},
      {"renderer", [](MarkerScene& s) { s.renderer->visible = false; },
       [](MarkerScene& s) { s.renderer->visible = true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MarkerScene shop;
    shop.Frames(1);
    ASSERT_TRUE(shop.Shown());
    c.clear(shop);
    EXPECT_TRUE(shop.Shown());  // until the frame has run
    shop.Frames(1);
    EXPECT_FALSE(shop.Shown());
    shop.target->Node().SetLocalPosition({0, 0, 20});  // wherever the target goes
    shop.Frames(2);
    EXPECT_FALSE(shop.Shown());
    c.set(shop);
    shop.Frames(1);
    EXPECT_TRUE(shop.Shown());
  }
}

TEST(IndicatorTest, TheMarkerFollowsItsTargetAcrossTheScreen) {
  MarkerScene shop;
  shop.Frames(1);
  const Vec3 ahead = shop.camera->WorldToScreenPoint({0.5f, 0.5f, 10});
  shop.indicator->UpdatePosition({0.5f, 0.5f, 10});
  shop.Frames(1);
  ASSERT_TRUE(shop.Shown());
  const Vec3 position = shop.Marker()->Node().Position();
  EXPECT_NEAR(position.x, ahead.x, 1e-3f);
  EXPECT_NEAR(position.y, ahead.y, 1e-3f);
  EXPECT_EQ(shop.target->Node().LocalPosition(), Vec3(0.5f, 0.5f, 10));
}

TEST(IndicatorTest, AnIndicatorThatStopsBeingLiveTakesItsMarkerAway) {
  MarkerScene shop;
  shop.Frames(1);
  ASSERT_TRUE(shop.Shown());
  shop.target->SetActive(false);  // a customer going back to the pool
  EXPECT_FALSE(shop.Shown());
  shop.target->SetActive(true);
  shop.Frames(1);
  EXPECT_TRUE(shop.Shown());
}

TEST(IndicatorTest, IsDrawnByTheFirstRendererOnlyAndMakesOneMarker) {
  MarkerScene shop;
  auto& other = shop.scene.CreateObject("Other").AddComponent<MarkerRenderer>();
  shop.indicator->Register(other);
  shop.indicator->SetEnabled(false);
  shop.indicator->SetEnabled(true);  // registers again, and is ignored
  shop.Frames(2);
  EXPECT_EQ(shop.indicator->Renderers(), (std::vector<MarkerRenderer*>{shop.renderer}));
  EXPECT_EQ(shop.indicator->CanvasFor(other), nullptr);
  EXPECT_EQ(shop.rendererObject->Node().ChildCount(), 1);
}

TEST(IndicatorTest, WithoutARendererHolderInTheSceneNothingIsDrawn) {
  Scene scene;
  SceneObject& markerTemplate = scene.CreateObject("Marker");
  auto& indicator = scene.CreateObject("Stack").AddComponent<IndicatorUI>();
  indicator.markerTemplate = &markerTemplate;
  indicator.ShowIndicator(true);
  for (int i = 0; i < 3; ++i) scene.Step(kFrame);
  EXPECT_TRUE(indicator.Renderers().empty());
  indicator.UpdateText("2");  // nothing to pass it to
  EXPECT_EQ(scene.ObjectCount(), 2u);
}

TEST(IndicatorTest, TextReachesTheMarkersLabelOnceTheMarkerExists) {
  MarkerScene shop;
  shop.indicator->UpdateText("early");  // before the first frame: no marker yet
  shop.Frames(1);
  const auto& label = *shop.Marker()->FindChild("Label")->GetComponent<TextLabel>();
  EXPECT_EQ(label.text, "");
  shop.indicator->UpdateText("3 rings");
  EXPECT_EQ(label.text, "3 rings");
  EXPECT_EQ(shop.scene.Find("Templates/Marker/Label")->GetComponent<TextLabel>()->text, "");
}

TEST(IndicatorTest, AMarkerWithoutALabelScriptIgnoresText) {
  MarkerScene shop({0, 0}, 0, {}, /*withLabel=*/false);
  shop.Frames(1);
  shop.indicator->UpdateText("3 rings");
  EXPECT_TRUE(shop.Shown());
}

TEST(IndicatorTest, AnIndicatorWithoutATemplateSaysSoAndDrawsNothing) {
  test::CapturedLog log;
  MarkerScene shop;
  shop.indicator->markerTemplate = nullptr;
  shop.Frames(2);
  EXPECT_EQ(shop.Marker(), nullptr);
  EXPECT_NE(log.Text().find("indicator 'Stack': markerTemplate is not set"), std::string::npos)
      << log.Text();
}

// Customers are pool copies with a marker over their heads, a stack for their jewels, a path to
// walk and an animator: each copy has its marker from the load on, hidden, and its first
// activation in play shows it over the copy without touching the heap.
TEST(IndicatorTest, APooledIndicatorHasItsMarkerFromTheLoadAndItsFirstActivationDoesNotAllocate) {
  MarkerScene shop;
  shop.target->SetActive(false);
  NamedPool* pool = nullptr;
  {
    Scene::BuildScope building(shop.scene);
    SceneObject& customer = shop.scene.CreateObject("Customer", shop.scene.Find("Templates"));
    IndicatorUI& overHead = customer.AddComponent<IndicatorUI>();
    overHead.markerTemplate = shop.scene.Find("Templates/Marker");
    overHead.ShowIndicator(true);
    customer.AddComponent<ItemStackHolder>().maxStackSize = 6;
    customer.AddComponent<PathFollower>();
    customer.AddComponent<CharacterAnimator>().floatParameters = {"Speed", "Turn"};
    pool = &shop.scene.CreateObject("Pool").AddComponent<NamedPool>();
    pool->templates = {PoolTemplate{"", &customer, 3, false}};
  }
  shop.Frames(1);
  std::vector<SceneObject*> markers;
  pool->ForEachCopy([&](const SceneObject& copy) {
    const MarkerCanvas* canvas = copy.GetComponent<IndicatorUI>()->CanvasFor(*shop.renderer);
    ASSERT_NE(canvas, nullptr) << "a copy without its marker";
    ASSERT_NE(canvas->marker, nullptr);
    EXPECT_FALSE(canvas->marker->ActiveInScene()) << "a marker drawn for a copy not in play";
    markers.push_back(canvas->marker);
  });
  ASSERT_EQ(markers.size(), 3u);

  const std::size_t before = heap::HeapAllocations();
  SceneObject* customer = pool->Get("Customer");
  ASSERT_NE(customer, nullptr);
  customer->Node().SetPosition({0, 0, 10});  // straight ahead: the screen's centre
  customer->SetActive(true);
  shop.Frames(1);
  EXPECT_EQ(heap::HeapAllocations(), before);
  EXPECT_TRUE(markers[0]->ActiveInScene());
  EXPECT_NEAR(markers[0]->Node().Position().x, 540.0f, 1e-3f);
  EXPECT_NEAR(markers[0]->Node().Position().y, 960.0f, 1e-3f);
  EXPECT_FALSE(markers[1]->ActiveInScene());
  EXPECT_EQ(shop.rendererObject->Node().ChildCount(), 3) << "one marker for each copy";
}

TEST(IndicatorTest, SteadyFramesDoNotAllocate) {
  MarkerScene shop;
  shop.Frames(2);
  const std::size_t before = heap::HeapAllocations();
  for (int i = 0; i < 64; ++i) {
    shop.target->Node().SetLocalPosition({0, 0, i % 3 == 0 ? -10.0f : 10.0f});
    shop.indicator->ShowIndicator(i % 5 != 0);
    shop.Frames(1);
  }
  EXPECT_EQ(heap::HeapAllocations(), before);
}

TEST(IndicatorRendererScriptTest, AnswersTheHolderOfTheSceneAskingAndForgetsAFreedOne) {
  Scene first;
  auto& firstHolder = first.CreateObject("Indicators").AddComponent<IndicatorRendererScript>();
  EXPECT_EQ(IndicatorRendererScript::Instacne(first), &firstHolder);
  {
    Scene second;
    EXPECT_EQ(IndicatorRendererScript::Instacne(second), nullptr);
    auto& secondHolder = second.CreateObject("Indicators").AddComponent<IndicatorRendererScript>();
    EXPECT_EQ(IndicatorRendererScript::Instacne(second), &secondHolder);
  }
  EXPECT_EQ(IndicatorRendererScript::Instacne(first), &firstHolder);
}

}  // namespace
}  // namespace larkspin
