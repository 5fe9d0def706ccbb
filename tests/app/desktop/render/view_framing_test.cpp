// The shop framed on the window at a size that reads (the player at least 45 pixels tall on a
// 540 x 960 phone): on an upright phone the first loop shows whole, every machine, table and pad
// between the screen's edges and below the HUD band; where the work is too large for that (on the
// phone's side, in the grown shop, in a small window) the view follows the player with the pads
// around it in view; a part that opens, and a tutorial glide, move the picture smoothly; the
// working area is measured when a part opens, not every frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/autoplay/auto_player.h"
#include "app/desktop/framed_shop.h"
#include "app/desktop/render/view_framing.h"
#include "platform/ui/panel_group.h"
#include "platform/ui/scene_camera.h"
#include "progress/preference_keys.h"
#include "ui/ui_manager.h"

namespace larkspin {
namespace {

namespace keys = preference_keys;
using test::FramedShop;

struct WindowCase {
  const char* name;
  PixelSize size;
};

void PrintTo(const WindowCase& window, std::ostream* out) { *out << window.name; }

const WindowCase kWindows[] = {{"Portrait540x960", {540, 960}}, {"Landscape960x540", {960, 540}}};

// The shop from a store with the tutorial done and the first `spots` spots paid.
class StoredShop {
 public:
  explicit StoredShop(int spots) {
    RegisterGameComponents();
    keys::Write(recorded.preferences, keys::FirstTime, 1);
    keys::Write(recorded.preferences, keys::RecentUnlockCount, spots);
    keys::Write(recorded.preferences, keys::gameTutorial, 8);
    for (int i = 0; i < spots; ++i) {
      keys::Write(recorded.preferences, keys::RequiredPrice(i), 0);
      keys::Write(recorded.preferences, keys::ItemUnlocked(i), keys::kUnlocked);
    }
    const SceneLoadResult result = LoadSceneFile(scene, test::kShopScene);
    EXPECT_TRUE(result.ok) << result.error;
    loaded = result.ok;
  }
  SceneObject& Object(const char* path) const {
    SceneObject* object = scene.Find(path);
    if (!object) throw std::runtime_error(std::string("shop.json: expected an object at ") + path);
    return *object;
  }
  void PlacePlayerAt(const char* path) const {
    Vec3 spot = Object(path).Node().Position();
    spot.y = 0.0f;
    Object("Player").Node().SetPosition(spot);
  }

  test::CapturedLog log;
  test::RecordedServices recorded;
  Scene scene{7, &recorded.services};
  bool loaded = false;
};

// Every spot paid.
class FullShop : public testing::TestWithParam<WindowCase>, public StoredShop {
 protected:
  FullShop() : StoredShop(8) {}
};

// The whole open shop is too large to read on one screen: the view follows the player, big
// enough to read, with the parts around the player in view.
TEST_P(FullShop, TheOpenShopIsFollowedAtASizeThatReadsWithThePartsAroundThePlayerInView) {
  ASSERT_TRUE(loaded);
  FramedShop shop(scene, GetParam().size);
  shop.Frame();
  UIManager::instance->PlayBtn();
  AutoPlayer bot;
  ASSERT_GE(shop.PartCount(), 20) << "every machine, table and pad of the open shop";
  int checks = 0;
  for (int frame = 0; frame < 60 * 120; ++frame) {
    bot.Update(scene);
    shop.Frame();
    if (frame % 30 != 0) continue;
    ++checks;
    const Vec3 feet = scene.Find("Player")->Node().Position();
    const Vec3 seen = shop.PlayerOnScreen();
    ASSERT_GT(seen.x, 0.0f) << "frame " << frame;
    ASSERT_LT(seen.x, shop.Drawable().x) << "frame " << frame;
    ASSERT_GT(seen.y, 0.0f) << "frame " << frame;
    ASSERT_LT(seen.y, shop.BandBottom()) << "frame " << frame;
    // A character at least 45 pixels tall on a 540 x 960 phone, and on its side.
    ASSERT_GE(shop.CharacterPixels(feet), 45.0f) << "frame " << frame;
    // What the player is about to use shows: every pad and machine within 3 m.
    const std::string out = shop.PartsNearOutOfFrame(feet, 3.0f);
    ASSERT_TRUE(out.empty()) << "frame " << frame << ", band at " << shop.BandBottom() << ": " << out;
    ASSERT_FALSE(shop.Framing().FramesWholeWork()) << "frame " << frame << ": the open shop does not fit";
  }
  EXPECT_EQ(checks, 240);
}

INSTANTIATE_TEST_SUITE_P(Windows, FullShop, testing::ValuesIn(kWindows),
                         [](const testing::TestParamInfo<WindowCase>& param) { return param.param.name; });

class NewShop : public test::ShopFixture {};

// On an upright phone the first loop fits at a size that reads: it shows whole, from the first
// view behind the menu on.
TEST_F(NewShop, TheFirstLoopShowsWholeBelowTheBandOnAnUprightPhone) {
  ASSERT_TRUE(loaded);
  FramedShop shop(scene, {540, 960});
  shop.Frame();
  const std::vector<std::string> firstLoop{"StonePickUp", "PressStation", "PressPickUp", "Press"};
  // Behind the menu, and again once the first step's glide has brought the controls back.
  EXPECT_EQ(shop.PartsOutOfFrame(firstLoop), "");
  EXPECT_TRUE(shop.Framing().FramesWholeWork());
  // Big enough to read: a character at least 45 pixels tall on a 540 x 960 phone.
  EXPECT_GE(shop.CharacterPixels(Object("Player").Node().Position()), 45.0f);
  UIManager::instance->PlayBtn();
  const PanelGroup& gameplay = *Get<PanelGroup>("HUD/GamePlay");
  for (int i = 0; i < 60 * 30 && gameplay.alpha < 1.0f; ++i) shop.Frame();
  ASSERT_EQ(gameplay.alpha, 1.0f);
  for (int i = 0; i < 60; ++i) shop.Frame();
  EXPECT_EQ(shop.PartsOutOfFrame(firstLoop), "");
  EXPECT_EQ(shop.PartsOutOfFrame(), "") << "the spot on offer too";
  EXPECT_TRUE(shop.Framing().FramesWholeWork());
  EXPECT_GE(shop.CharacterPixels(Object("Player").Node().Position()), 45.0f);
}

// The window draws a scene it has just brought to life before the scene's first frame, while the
// parts still locked stand in it: the view frames the loop all the same, without gliding in from
// the whole shop.
TEST_F(NewShop, AViewDrawnBeforeTheFirstFrameFramesTheLoopAtOnce) {
  ASSERT_TRUE(loaded);
  FramedShop shop(scene, {540, 960});
  shop.FrameBeforeStep();
  for (int i = 0; i < 30; ++i) shop.Frame();
  EXPECT_EQ(shop.PartsOutOfFrame({"StonePickUp", "PressStation", "PressPickUp", "Press"}), "");
  EXPECT_TRUE(shop.Framing().FramesWholeWork());
}

// On its side the same screen has too little height for the first loop at that size: the view
// follows the player, the pads around it in view, from behind the menu on.
TEST_F(NewShop, OnItsSideThePhoneFollowsThePlayerAtTheSameSize) {
  ASSERT_TRUE(loaded);
  FramedShop shop(scene, {960, 540});
  shop.Frame();
  EXPECT_FALSE(shop.Framing().FramesWholeWork());
  EXPECT_GE(shop.CharacterPixels(Object("Player").Node().Position()), 45.0f);
  UIManager::instance->PlayBtn();
  const PanelGroup& gameplay = *Get<PanelGroup>("HUD/GamePlay");
  for (int i = 0; i < 60 * 30 && gameplay.alpha < 1.0f; ++i) shop.Frame();
  ASSERT_EQ(gameplay.alpha, 1.0f);
  for (const char* place : {"StonePickUp", "PressStation", "PressPickUp", "Spots/Spot_DiamondTable"}) {
    PlacePlayerAt(place);
    for (int i = 0; i < 60 * 2; ++i) shop.Frame();
    const Vec3 feet = Object("Player").Node().Position();
    EXPECT_EQ(shop.PartsNearOutOfFrame(feet, 3.0f), "") << place;
    EXPECT_GE(shop.CharacterPixels(feet), 45.0f) << place;
  }
}

// The most the eye of the camera in view moved in one frame over `frames` frames, from where
// it saw from at `before`.
float LargestStep(FramedShop& shop, int frames, Vec3 before, float* total = nullptr) {
  const Vec3 start = before;
  float largest = 0.0f;
  for (int i = 0; i < frames; ++i) {
    shop.Frame();
    const Vec3 now = shop.View().EyePosition();
    largest = std::max(largest, Distance(before, now));
    before = now;
  }
  if (total) *total = Distance(start, before);
  return largest;
}

class FramingMoves : public test::ShopFixture {};

TEST_F(FramingMoves, TheFirstStepsGlideInAndOutWithoutAJump) {
  ASSERT_TRUE(loaded);
  FramedShop shop(scene, {540, 960});
  shop.Frame();
  const Vec3 framed = shop.View().EyePosition();
  EXPECT_GT(Distance(framed, Object("MainCamera").Node().Position()), 0.5f) << "the view is framed, not the bare follow";
  UIManager::instance->PlayBtn();
  // The whole first glide: out to the pile, the hold, and back to the player, without a jump;
  // the dummy camera's own glide moves the eye about a tenth of a metre a frame.
  EXPECT_LT(LargestStep(shop, 60 * 8, framed), 0.3f);
  ASSERT_EQ(&shop.View(), Get<SceneCamera>("MainCamera"));
  // The next steps turn the view back to the usual angle, and the diamond table opens while the
  // camera glides to it: still no jump.
  for (const char* place : {"StonePickUp", "PressStation", "PressPickUp", "Spots/Spot_DiamondTable",
                            "Unlock_DiamondTable/DiamondTableStation"}) {
    // The player is put there at once, and the view with it; from the next frame on it glides.
    PlacePlayerAt(place);
    shop.Frame();
    EXPECT_LT(LargestStep(shop, 60 * 10, shop.View().EyePosition()), 0.3f) << place;
  }
  EXPECT_TRUE(Object("Unlock_DiamondTable").ActiveInScene()) << "the table was bought on the way";
}

// The first loop open, the tutorial done: the usual view, and no glides.
class FirstLoopShop : public testing::Test, public StoredShop {
 protected:
  FirstLoopShop() : StoredShop(0) {}
};

// The working area is measured when the scene is first seen and while a part opens, not on
// every frame of play.
TEST_F(FirstLoopShop, TheAreaIsMeasuredAgainOnlyWhenAPartOpens) {
  ASSERT_TRUE(loaded);
  FramedShop shop(scene, {540, 960});
  shop.Frame();
  UIManager::instance->PlayBtn();
  for (int i = 0; i < 60; ++i) shop.Frame();
  const int settled = shop.Framing().Area().Measures();
  const auto work = [&] {
    const std::optional<WorkingBoxes> boxes = WorkingArea().Update(scene, test::kFrame);
    return boxes ? boxes->work : WorldBox{};
  };
  const Vec3 machine = Object("Unlock_RingMachine").Node().Position();
  ASSERT_LT(work().max.x, machine.x) << "the ring machine is not open yet";
  PlacePlayerAt("StonePickUp");
  for (int i = 0; i < 60 * 5; ++i) shop.Frame();
  EXPECT_EQ(shop.Framing().Area().Measures(), settled) << "five seconds of play, nothing opened";

  Object("Unlock_RingMachine").SetActive(true);
  shop.Frame();
  const int opened = shop.Framing().Area().Measures();
  EXPECT_GT(opened, settled);
  for (int i = 0; i < 60 * 3; ++i) shop.Frame();
  const int grown = shop.Framing().Area().Measures();
  // Measured through the second in which the machine grows into place, then left alone.
  EXPECT_LE(grown - settled, 62);
  for (int i = 0; i < 60 * 3; ++i) shop.Frame();
  EXPECT_EQ(shop.Framing().Area().Measures(), grown);
  EXPECT_GT(work().max.x, machine.x + 2.0f) << "the area grew over the machine and its pick-up";
}

// On an upright phone the first loop shows whole, and with the diamond table still does; the
// crown table, across the floor, makes the work too large to show whole at a size that reads: the view goes over to following
// the player, in a glide, and then follows the player all over the floor without a jump.
TEST_F(FirstLoopShop, APartThatOpensTurnsTheViewToFollowingInAGlide) {
  ASSERT_TRUE(loaded);
  FramedShop shop(scene, {540, 960});
  shop.Frame();
  UIManager::instance->PlayBtn();
  PlacePlayerAt("PressStation");
  for (int i = 0; i < 60 * 2; ++i) shop.Frame();
  ASSERT_TRUE(shop.Framing().FramesWholeWork());
  ASSERT_EQ(shop.PartsOutOfFrame(), "");

  // The diamond table opens on the street side: still whole, the table in view.
  Object("Unlock_DiamondTable").SetActive(true);
  EXPECT_LT(LargestStep(shop, 60 * 2, shop.View().EyePosition()), 0.3f);
  EXPECT_TRUE(shop.Framing().FramesWholeWork());
  EXPECT_EQ(shop.PartsOutOfFrame(), "");
  // The crown table opens in the far corner.
  Object("Unlock_CrownTable").SetActive(true);
  float moved = 0.0f;
  const float largest = LargestStep(shop, 60 * 3, shop.View().EyePosition(), &moved);
  EXPECT_FALSE(shop.Framing().FramesWholeWork());
  EXPECT_GT(moved, 0.5f);
  EXPECT_LT(largest, 0.3f);
  EXPECT_EQ(shop.PartsNearOutOfFrame(Object("Player").Node().Position(), 3.0f), "");
  EXPECT_GE(shop.CharacterPixels(Object("Player").Node().Position()), 45.0f);
  // Over to the tables, the bin and back to the pile, the view goes along.
  for (const char* place : {"Unlock_CrownTable/CrownTableStation", "TrashBin", "StonePickUp",
                            "Unlock_DiamondTable/DiamondTableCash"}) {
    PlacePlayerAt(place);
    shop.Frame();
    EXPECT_LT(LargestStep(shop, 60 * 2, shop.View().EyePosition()), 0.3f) << place;
    EXPECT_EQ(shop.PartsNearOutOfFrame(Object("Player").Node().Position(), 3.0f), "") << place;
    EXPECT_GE(shop.CharacterPixels(Object("Player").Node().Position()), 45.0f) << place;
  }
}

TEST_F(FirstLoopShop, ASmallWindowFollowsThePlayerAtASizeThatReads) {
  ASSERT_TRUE(loaded);
  FramedShop shop(scene, {250, 400});
  shop.Frame();
  UIManager::instance->PlayBtn();
  for (int i = 0; i < 60 * 10; ++i) shop.Frame();
  // The far corner by the exit is outside the working area: the player still shows there.
  for (const char* place : {"StonePickUp", "TrashBin", "PressPickUp", "Exit"}) {
    PlacePlayerAt(place);
    for (int i = 0; i < 60; ++i) shop.Frame();
    const SceneCamera& view = shop.View();
    const Vec3 feet = Object("Player").Node().Position();
    const Vec3 seen = view.WorldToScreenPoint(feet);
    EXPECT_GT(seen.x, 0.0f) << place;
    EXPECT_LT(seen.x, 250.0f) << place;
    EXPECT_GT(seen.y, 0.0f) << place;
    EXPECT_LT(seen.y, shop.BandBottom()) << place;
    // 16 pixels a metre at the least (a window this small is held just there).
    EXPECT_GE(view.WorldToScreenPoint(feet + view.Node().Right()).x - seen.x, 16.0f - 0.01f) << place;
  }
}

}  // namespace
}  // namespace larkspin
