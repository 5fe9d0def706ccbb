/*
 * Lays out elements on a canvas and checks where they land in screen pixels. The shared fixture
 * holds a canvas with one panel under it, and the tests change anchors, pivot, size or screen and
 * read the result back through the node's position or rectangle. The last test covers a fill bar
 * and needs no canvas.
 */
#include <gtest/gtest.h>

#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/core/scene.h"
#include "platform/sequences/tweens.h"
#include "platform/ui/ui_node.h"

namespace larkspin {
namespace {

// Members are initialised in the order they are declared and each line uses earlier ones, so the
// order must be kept.
struct Hud {
  Scene scene;
  SceneObject& canvasObject = scene.CreateObject("canvas");
  Canvas& canvas = canvasObject.AddComponent<Canvas>();
  SceneObject& panel = scene.CreateObject("panel", &canvasObject);
  UiNode& node = panel.AddComponent<UiNode>();
};

TEST(UiNodeTest, AWorldPositionIsTheScreenPixelOfThePivot) {
  Hud hud;
  hud.canvas.SetScreenSize({540, 960});  // half the reference resolution
  hud.node.SetAnchors({1, 1}, {1, 1});   // top right corner
  hud.node.SetPivot({1, 1});
  hud.node.SetSizeDelta({200, 100});
  // At half scale the offset becomes (-10, -20) pixels and the size 100 by 50, so the panel covers
  // 430 to 530 by 890 to 940. The corner (530, 940) itself still counts as inside.
  hud.node.SetAnchoredPosition({-20, -40});
  const Vec3 pivot = hud.panel.Node().Position();
  EXPECT_NEAR(pivot.x, 540 - 10, 1e-3);
  EXPECT_NEAR(pivot.y, 960 - 20, 1e-3);
  const UiRect rect = hud.node.ScreenRect();
  EXPECT_NEAR(rect.width, 100, 1e-3);
  EXPECT_NEAR(rect.height, 50, 1e-3);
  EXPECT_TRUE(hud.node.Contains({530, 940}));
  EXPECT_FALSE(hud.node.Contains({531, 941}));
}

TEST(UiNodeTest, StretchedAnchorsFollowTheScreenWhenItChanges) {
  Hud hud;
  hud.node.SetAnchors({0, 0}, {1, 0});  // a bar along the bottom
  hud.node.SetPivot({0.5f, 0});
  hud.node.SetSizeDelta({0, 150});
  EXPECT_NEAR(hud.node.ScreenRect().width, 1080, 1e-3);
  hud.canvas.SetScreenSize({1080, 3840});  // a taller window: the width fits, the bar stays
  EXPECT_NEAR(hud.node.ScreenRect().width, 1080, 1e-3);
  EXPECT_NEAR(hud.node.ScreenRect().y, 0, 1e-3);
  // The screen is twice the reference width but its height is unchanged. The smaller ratio, 1,
  // becomes the scale, so the bar widens to 2160 units.
  hud.canvas.SetScreenSize({2160, 1920});  // a wider one: the height fits, the bar spans it all
  EXPECT_NEAR(hud.canvas.ScaleFactor(), 1.0f, 1e-6);
  EXPECT_NEAR(hud.node.ScreenRect().width, 2160, 1e-3);
}

TEST(UiNodeTest, ChildrenAreLaidOutInTheirParentsRectangle) {
  Hud hud;
  hud.node.SetSizeDelta({400, 400});
  SceneObject& icon = hud.scene.CreateObject("icon", &hud.panel);
  UiNode& iconNode = icon.AddComponent<UiNode>();
  iconNode.SetAnchors({0, 0}, {0, 0});
  iconNode.SetSizeDelta({10, 10});
  hud.node.SetAnchoredPosition({100, 0});  // moving the panel moves the icon along
  const Vec3 position = icon.Node().Position();
  // The panel's centre moves to x = 640, and half its width of 400 leads to its left edge at 440,
  // where the icon is anchored.
  EXPECT_NEAR(position.x, 540 + 100 - 200, 1e-3);
  EXPECT_NEAR(position.y, 960 - 200, 1e-3);
}

TEST(UiNodeTest, AnAnchoredPositionTweenMovesTheElementOnScreen) {
  Hud hud;
  Tweens::Of(hud.scene).MoveAnchored(hud.panel.Node(), {100, 50}, 0.5f);
  // Thirty steps of a sixtieth make up the half second, after which the position must equal the
  // target exactly.
  for (int i = 0; i < 30; ++i) hud.scene.Step(1.0f / 60.0f);
  EXPECT_EQ(hud.node.AnchoredPosition(), Vec2(100, 50));
  EXPECT_NEAR(hud.panel.Node().Position().x, 540 + 100, 1e-3);
}

TEST(BarImageTest, FillAmountStaysWithinZeroAndOne) {
  Scene scene;
  auto& bar = scene.CreateObject("bar").AddComponent<BarImage>();
  // The first entry spells out the pair so that the type of the list can be deduced.
  for (auto [given, kept] : {std::pair{-0.5f, 0.0f}, {0.25f, 0.25f}, {1.5f, 1.0f}}) {
    bar.SetFillAmount(given);
    EXPECT_EQ(bar.FillAmount(), kept);
  }
}

}  // namespace
}  // namespace larkspin
