// What a player finds when the game starts again: the first-run view only for a player who has
// not started the tutorial, and the banner of a finished shop still up.
#include <gtest/gtest.h>

#include <string>

#include "progress/preference_keys.h"
#include "player/camera_follow.h"
#include "player/player_movement.h"
#include "scenes/shop_play.h"
#include "ui/ui_manager.h"

namespace larkspin {
namespace {

namespace keys = preference_keys;

constexpr std::string_view kBanner = "Unlock_Lounge/ShopComplete";
const Vec3 kUsualOffset{0.0f, 12.0f, -9.0f};
// Up on the street wall, over the shop sign.
const Vec3 kBannerAt{0.0f, 3.5f, 7.9f};

class ShopRestart : public test::ShopPlay {
 protected:
  bool FirstRunView() const {
    const SceneNode& camera = Object("MainCamera").Node();
    return Get<PlayerMovement>("Player").DifferentCam || Get<CameraFollow>("MainCamera").offSet != kUsualOffset ||
           camera.Forward().z < 0.5f;
  }
};

TEST_F(ShopRestart, APlayerWhoPaysTheFirstSpotEarlyKeepsTheUsualViewAfterARestart) {
  Launch();
  ASSERT_TRUE(FirstRunView());
  UIManager::instance->PlayBtn();
  // Straight to the first spot with the starting cash, before ever filling the back.
  PlacePlayerAt("Spots/Spot_DiamondTable");
  ASSERT_TRUE(RunUntil(10.0f, [&] { return Object("Unlock_DiamondTable").ActiveInScene(); }));
  Run(1.0f);
  ASSERT_GE(keys::Read(recorded.preferences, keys::gameTutorial), 1);
  ASSERT_EQ(keys::Read(recorded.preferences, keys::FirstTime), 0) << "the case of a back never filled";

  Launch();
  EXPECT_FALSE(FirstRunView());
  UIManager::instance->PlayBtn();
  Run(10.0f);
  EXPECT_FALSE(FirstRunView());
}

TEST_F(ShopRestart, ANewPlayerStillGetsTheFirstRunViewAfterARestartBeforeTheFirstStep) {
  Launch();
  ASSERT_TRUE(FirstRunView());
  Launch();
  EXPECT_TRUE(FirstRunView());
}

TEST_F(ShopRestart, TheBannerOfTheLastSpotStaysUpAfterARestart) {
  TutorialDone();
  for (std::int32_t i = 0; i < 7; ++i) keys::Write(recorded.preferences, keys::ItemUnlocked(i), keys::kUnlocked);
  keys::Write(recorded.preferences, keys::RecentUnlockCount, 7);
  keys::Write(recorded.preferences, keys::TotalCash, 1000);
  Launch();
  const SceneObject& banner = Object(kBanner);
  EXPECT_FALSE(banner.ActiveInScene());
  PlacePlayerAt("Spots/Spot_Lounge");
  ASSERT_TRUE(RunUntil(15.0f, [&] { return Object(kBanner).ActiveInScene(); }));
  EXPECT_LT(glm::distance(Object(kBanner).Node().Position(), kBannerAt), 1e-4f);
  EXPECT_EQ(keys::Read(recorded.preferences, keys::RecentUnlockCount), 8);

  Launch();
  EXPECT_TRUE(Object(kBanner).ActiveInScene());
  EXPECT_LT(glm::distance(Object(kBanner).Node().Position(), kBannerAt), 1e-4f);
  EXPECT_TRUE(Object("Unlock_Lounge").ActiveInScene());
}

}  // namespace
}  // namespace larkspin
