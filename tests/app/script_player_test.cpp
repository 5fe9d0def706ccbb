// An input script reaches the scene through what a player could touch, at the times it names.

#include "app/script_player.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

#include "app/tiny_shop.h"
#include "catalog/game_components.h"
#include "platform/key_input.h"
#include "platform/on_screen_joystick.h"
#include "platform/preferences.h"
#include "platform/scene.h"
#include "platform/scene_loader.h"

namespace larkspin {
namespace {

ScriptPlayer PlayerFor(const char* text) {
  auto parsed = ParseInputScript(text, "play.txt");
  return ScriptPlayer(std::move(std::get<InputScript>(parsed)));
}

class ScriptPlayerTest : public testing::Test {
 protected:
  void SetUp() override {
    RegisterGameComponents();
    const SceneLoadResult loaded = LoadSceneText(scene, kTinyShop, "tiny.json", ".");
    ASSERT_TRUE(loaded.ok) << loaded.error;
    scene.Step(0.1f);
  }

  std::int32_t Balance() { return scene.GetServices().preferences->GetInt("TotalCash"); }
  OnScreenJoystick& Stick() { return *scene.Find("HUD/Stick")->GetComponent<OnScreenJoystick>(); }

  Scene scene;
};

TEST_F(ScriptPlayerTest, PlaysEachCommandWhenItsTimeHasCome) {
  ScriptPlayer player = PlayerFor("1 stick 0 1\n1 key G\n2 tap HUD/Bonus\n3 release\n");

  EXPECT_EQ(player.PlayUntil(0.9, scene), std::nullopt);
  EXPECT_EQ(Stick().Direction(), Vec2(0.0f));
  EXPECT_FALSE(scene.GetServices().keys->GetKeyDown(Key::G));

  EXPECT_EQ(player.PlayUntil(1.0, scene), std::nullopt);
  EXPECT_EQ(Stick().Direction(), Vec2(0.0f, 1.0f));
  EXPECT_TRUE(scene.GetServices().keys->GetKeyDown(Key::G));
  EXPECT_EQ(Balance(), 75);

  scene.Step(0.1f);
  EXPECT_EQ(player.PlayUntil(2.5, scene), std::nullopt);
  EXPECT_EQ(Balance(), 84);
  EXPECT_FALSE(scene.GetServices().keys->GetKeyDown(Key::G)) << "a key goes down only once";
  EXPECT_EQ(Stick().Direction(), Vec2(0.0f, 1.0f)) << "the stick stays pushed";

  EXPECT_EQ(player.PlayUntil(3.0, scene), std::nullopt);
  EXPECT_EQ(Stick().Direction(), Vec2(0.0f));
  EXPECT_EQ(Balance(), 84) << "a command plays once";
}

struct MissingTarget {
  const char* name;
  const char* script;
  const char* message;
};

void PrintTo(const MissingTarget& c, std::ostream* out) { *out << c.name; }

class ScriptTargetTest : public ScriptPlayerTest,
                         public testing::WithParamInterface<MissingTarget> {};

TEST_P(ScriptTargetTest, ACommandWhoseTargetIsAbsentNamesItsLine) {
  ScriptPlayer player = PlayerFor(GetParam().script);
  EXPECT_EQ(player.PlayUntil(10.0, scene), std::optional<std::string>(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(
    Targets, ScriptTargetTest,
    testing::Values(
        MissingTarget{"NoObject", "# x\n1 tap HUD/Play",
                      "play.txt:2: tap: expected an object at 'HUD/Play', found none"},
        MissingTarget{"NoButton", "1 tap HUD/Stick",
                      "play.txt:1: tap: expected a Button on 'HUD/Stick', found none"}),
    [](const testing::TestParamInfo<MissingTarget>& testCase) { return testCase.param.name; });

TEST(ScriptPlayerStickTest, AStickCommandNeedsAStickInTheScene) {
  Scene empty;
  ScriptPlayer player = PlayerFor("0 release");
  EXPECT_EQ(player.PlayUntil(0.0, empty),
            std::optional<std::string>(
                "play.txt:1: expected an active OnScreenJoystick in the scene, found none"));
}

TEST(ScriptPlayerWalkTest, WalkIsRefusedBeforeTheRunWithItsLine) {
  EXPECT_EQ(PlayerFor("1 release\n2 walk Shop/Pile").Unplayable(),
            std::optional<std::string>(
                "play.txt:2: walk is not available yet; steer with stick and release"));
  EXPECT_EQ(PlayerFor("1 release").Unplayable(), std::nullopt);
}

}  // namespace
}  // namespace larkspin
