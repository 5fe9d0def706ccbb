// The newcomer's guide as the screen shows it: the tutorial step's line of words and a bouncing
// arrow over its pad, below the HUD band; after the tutorial, the arrow over the next spot the
// balance covers, and none while nothing can be afforded.

#include <gtest/gtest.h>

#include <cmath>

#include "app/desktop/hud/hud_painter.h"
#include "app/desktop/screen_layout.h"
#include "app/desktop/hud/shared_atlas.h"
#include "economy/cash_manager.h"
#include "progress/preference_keys.h"
#include "platform/ui/panel_group.h"
#include "platform/ui/scene_camera.h"
#include "platform/ui/text_label.h"
#include "scenes/shop_fixture.h"
#include "ui/ui_manager.h"

namespace larkspin {
namespace {

namespace keys = preference_keys;

constexpr PixelSize kScreen{540, 960};
const Vec2 kDrawable{540.0f, 960.0f};

Vec2 OnScreen(const Scene& scene, Vec3 world) {
  const Vec3 point = scene.Find("MainCamera")->GetComponent<SceneCamera>()->WorldToScreenPoint(world);
  return {point.x, point.y};
}

class GuideTest : public test::ShopFixture {
 protected:
  void Paint() {
    FitScreen(scene, kScreen);
    painter.Paint(scene, kDrawable, batch);
  }
  const std::string& Hint() const { return Get<TextLabel>("HUD/GamePlay/Hint")->text; }

  HudPainter painter{test::SharedAtlas()};
  HudBatch batch;
};

TEST_F(GuideTest, TheFirstStepSaysWhatToDoAndPointsAtThePileBelowTheHud) {
  ASSERT_TRUE(loaded);
  FitScreen(scene, kScreen);
  scene.Step(test::kFrame);
  UIManager::instance->PlayBtn();
  const PanelGroup& gameplay = *Get<PanelGroup>("HUD/GamePlay");
  scene.Step(test::kFrame);
  Paint();
  EXPECT_FALSE(painter.LastGuideArrow()) << "no arrow while the camera glides with the HUD faded";
  ASSERT_TRUE(RunUntil(30.0f, [&] { return gameplay.alpha == 1.0f; }));
  Run(0.5f);
  Paint();
  EXPECT_EQ(Hint(), "Walk onto the stones");
  ASSERT_TRUE(painter.LastGuideArrow());
  const HudPainter::GuideArrow arrow = *painter.LastGuideArrow();
  EXPECT_LT(arrow.tip.y, painter.HudBandBottom()) << "the target is never under the HUD";
  // At the pad: the tip straight above or below it, a little way off.
  EXPECT_FALSE(arrow.atEdge) << "the glide has left the pile in view";
  const Vec2 pad = OnScreen(scene, Object("StonePickUp").Node().Position());
  EXPECT_NEAR(arrow.tip.x, pad.x, 1.0f);
  EXPECT_LT(std::abs(arrow.tip.y - pad.y), 80.0f);

  // The arrow bounces: a little later its tip stands elsewhere, on the same line.
  Run(0.3f);
  Paint();
  ASSERT_TRUE(painter.LastGuideArrow());
  EXPECT_NE(painter.LastGuideArrow()->tip.y, arrow.tip.y);

  // Walking onto the pile ends the step; the next one has its own words.
  PlacePlayerAt("StonePickUp");
  ASSERT_TRUE(RunUntil(10.0f, [&] { return Hint() == "Fill your back with stones"; }));
}

TEST_F(GuideTest, AFarTargetGetsAnArrowAtTheEdgePointingTowardsIt) {
  ASSERT_TRUE(loaded);
  FitScreen(scene, kScreen);
  scene.Step(test::kFrame);
  UIManager::instance->PlayBtn();
  const PanelGroup& gameplay = *Get<PanelGroup>("HUD/GamePlay");
  ASSERT_TRUE(RunUntil(30.0f, [&] { return gameplay.alpha == 1.0f; }));
  // The player wanders off to the far east of the shop; the camera follows.
  Player().SetPosition({10.0f, 0.0f, 5.0f});
  Run(3.0f);
  Paint();
  ASSERT_TRUE(painter.LastGuideArrow());
  const HudPainter::GuideArrow arrow = *painter.LastGuideArrow();
  EXPECT_TRUE(arrow.atEdge);
  EXPECT_LT(arrow.tip.x, 540.0f * 0.25f) << "the pile lies west: the arrow stands at the left";
  EXPECT_GE(arrow.tip.x, 0.0f);
  EXPECT_LT(arrow.tip.y, painter.HudBandBottom());
}

// A player who finished the tutorial earlier and has opened nothing yet.
class GuideAfterTutorialTest : public testing::Test {
 protected:
  GuideAfterTutorialTest() {
    RegisterGameComponents();
    keys::Write(recorded.preferences, keys::FirstTime, 1);
    keys::Write(recorded.preferences, keys::gameTutorial, 100);
    loaded = LoadSceneFile(scene, test::kShopScene).ok;
  }
  test::CapturedLog log;
  test::RecordedServices recorded;
  Scene scene{1, &recorded.services};
  bool loaded = false;
};

TEST_F(GuideAfterTutorialTest, TheArrowLeadsToTheNextSpotTheBalanceCoversAndToNoneItCannot) {
  ASSERT_TRUE(loaded);
  FitScreen(scene, kScreen);
  scene.Step(test::kFrame);
  UIManager::instance->PlayBtn();
  for (int i = 0; i < 60; ++i) scene.Step(test::kFrame);
  HudPainter painter(test::SharedAtlas());
  HudBatch batch;
  FitScreen(scene, kScreen);
  painter.Paint(scene, kDrawable, batch);
  // 75 covers the first spot's 50.
  ASSERT_TRUE(painter.LastGuideArrow());
  EXPECT_EQ(scene.Find("HUD/GamePlay/Hint")->GetComponent<TextLabel>()->text, "") << "no words after the tutorial";
  const Vec2 spot = OnScreen(scene, scene.Find("Spots/Spot_DiamondTable")->Node().Position());
  if (painter.LastGuideArrow()->atEdge) {
    EXPECT_LT(painter.LastGuideArrow()->tip.x, 270.0f) << "the spot lies west of the player";
  } else {
    EXPECT_NEAR(painter.LastGuideArrow()->tip.x, spot.x, 1.0f);
  }

  // Spent down to 40: nothing is within reach, so nothing is pointed at.
  CashManager::Instance->ConsumeCash(CashManager::Instance->GetTotalCash() - 40);
  for (int i = 0; i < 2; ++i) scene.Step(test::kFrame);
  painter.Paint(scene, kDrawable, batch);
  EXPECT_FALSE(painter.LastGuideArrow());
}

}  // namespace
}  // namespace larkspin
