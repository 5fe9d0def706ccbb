// An input script reaches the scene through what a player could touch, at the times it names.

#include "app/script_player.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

#include "app/tiny_shop.h"
#include "app/walk_shop.h"
#include "catalog/game_components.h"
#include "platform/services/key_input.h"
#include "platform/ui/on_screen_joystick.h"
#include "platform/storage/preferences.h"
#include "platform/core/scene.h"
#include "platform/scene_files/scene_loader.h"
#include "platform/triggers/trigger_shape.h"
#include "platform/triggers/trigger_volume.h"

namespace larkspin {
namespace {

// Plays short scripts against scenes loaded from text and looks for their effect on the joystick,
// the keys and the saved balance. The tests supply the clock themselves: PlayUntil plays what is
// due by the given time and returns nothing, or a message naming the script line that could not be
// played. The walking tests call it once per frame, before the scene steps. Scripts given to
// PlayerFor must parse, since std::get throws if the result holds anything but an InputScript.
ScriptPlayer PlayerFor(const char* text) {
  auto parsed = ParseInputScript(text, "play.txt");
  return ScriptPlayer(std::move(std::get<InputScript>(parsed)));
}

class ScriptPlayerTest : public testing::Test {
 protected:
  // Registration comes before loading, because the scene text needs the components to be known. A
  // failed load is a fatal failure in SetUp, so GoogleTest skips the test body instead of running
  // it on a half-built scene.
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
  // The tap is due at 2, so the starting balance is still untouched.
  EXPECT_EQ(Balance(), 75);

  scene.Step(0.1f);
  // No call is made for time 2 itself; the tap is played late by this one and adds 9 to the 75.
  EXPECT_EQ(player.PlayUntil(2.5, scene), std::nullopt);
  EXPECT_EQ(Balance(), 84);
  EXPECT_FALSE(scene.GetServices().keys->GetKeyDown(Key::G)) << "a key goes down only once";
  EXPECT_EQ(Stick().Direction(), Vec2(0.0f, 1.0f)) << "the stick stays pushed";

  // A time equal to the command's own is enough to play it.
  EXPECT_EQ(player.PlayUntil(3.0, scene), std::nullopt);
  EXPECT_EQ(Stick().Direction(), Vec2(0.0f));
  EXPECT_EQ(Balance(), 84) << "a command plays once";
}

struct MissingTarget {
  const char* name;
  const char* script;
  const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const MissingTarget& c, std::ostream* out) { *out << c.name; }

class ScriptTargetTest : public ScriptPlayerTest,
                         public testing::WithParamInterface<MissingTarget> {};

TEST_P(ScriptTargetTest, ACommandWhoseTargetIsAbsentNamesItsLine) {
  ScriptPlayer player = PlayerFor(GetParam().script);
  EXPECT_EQ(player.PlayUntil(10.0, scene), std::optional<std::string>(GetParam().message));
}

// The case names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Targets, ScriptTargetTest,
    testing::Values(
        MissingTarget{"NoObject", "# x\n1 tap HUD/Play",
                      "play.txt:2: tap: expected an object at 'HUD/Play', found none"},
        MissingTarget{"NoButton", "1 tap HUD/Stick",
                      "play.txt:1: tap: expected a Button on 'HUD/Stick', found none"}),
    [](const testing::TestParamInfo<MissingTarget>& testCase) { return testCase.param.name; });

// Even a release, which pushes nothing, fails without a stick to let go of.
TEST(ScriptPlayerStickTest, AStickCommandNeedsAStickInTheScene) {
  Scene empty;
  ScriptPlayer player = PlayerFor("0 release");
  EXPECT_EQ(player.PlayUntil(0.0, empty),
            std::optional<std::string>(
                "play.txt:1: expected an active OnScreenJoystick in the scene, found none"));
}

class ScriptWalkTest : public testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    RegisterGameComponents();
    const SceneLoadResult loaded = LoadSceneText(scene, kWalkShop, "walk.json", ".");
    ASSERT_TRUE(loaded.ok) << loaded.error;
    scene.Step(kFrame);
  }

  // Plays and steps frame by frame for `seconds`; the first problem the player reports.
  std::optional<std::string> Play(ScriptPlayer& player, double seconds) {
    for (double time = 0.0; time < seconds; time += kFrame) {
      if (std::optional<std::string> problem = player.PlayUntil(time, scene)) return problem;
      // Read between playing and stepping, so a tap is booked at the time of the frame that played
      // it. Once set, the time is no longer above balanceChangedAt, so just the first change is
      // kept.
      if (time < balanceChangedAt && Balance() != 75) balanceChangedAt = time;
      scene.Step(kFrame);
    }
    return std::nullopt;
  }

  std::int32_t Balance() { return scene.GetServices().preferences->GetInt("TotalCash"); }
  // Asks whether the two volumes overlap in the world, so the player need not stand at the pad's
  // centre.
  bool PlayerInPad() {
    return Overlap(scene.Find("Player")->GetComponent<TriggerVolume>()->PlacedInWorld(),
                   scene.Find("Pad")->GetComponent<TriggerVolume>()->PlacedInWorld());
  }

  Scene scene;
  // Later than any time played, meaning no change yet. It would pass a lower bound by itself, so
  // such a check needs the balance checked beside it.
  double balanceChangedAt = 1e9;
};

TEST_F(ScriptWalkTest, AWalkEndsInThePadAndHoldsUpTheCommandsAfterIt) {
  // The tap is due at once, but only runs once the walk has arrived.
  ScriptPlayer player = PlayerFor("0 walk Pad\n0 tap HUD/Bonus\n");
  ASSERT_EQ(Play(player, 3.0), std::nullopt);
  EXPECT_TRUE(PlayerInPad());
  EXPECT_EQ(Balance(), 84);
  // Round the wall: about 4.5 m at 5 m/s.
  EXPECT_GT(balanceChangedAt, 0.7);
  // The script has no release, so the walk itself must let go of the stick on arrival.
  EXPECT_EQ(scene.Find("HUD/Stick")->GetComponent<OnScreenJoystick>()->Direction(), Vec2(0.0f));
}

// The walk takes about 4.5 / 5 = 0.9 s, so the tap is held back by its own time and not by the
// walk. The clock is a sum of rounded frame lengths, so the tap may land a frame away from 2.5.
TEST_F(ScriptWalkTest, ACommandLaterThanTheWalkStillWaitsForItsOwnTime) {
  ScriptPlayer player = PlayerFor("0 walk Pad\n2.5 tap HUD/Bonus\n");
  ASSERT_EQ(Play(player, 3.0), std::nullopt);
  EXPECT_NEAR(balanceChangedAt, 2.5, kFrame);
}

struct WalkFailure {
  const char* name;
  const char* script;
  const char* message;
};

void PrintTo(const WalkFailure& c, std::ostream* out) { *out << c.name; }

class ScriptWalkFailureTest : public ScriptWalkTest, public testing::WithParamInterface<WalkFailure> {};

// Three seconds of play cover both due times, 2 and 0.5.
TEST_P(ScriptWalkFailureTest, StopsTheRunWithTheLineWhenItIsPlayed) {
  ScriptPlayer player = PlayerFor(GetParam().script);
  EXPECT_EQ(Play(player, 3.0), std::optional<std::string>(GetParam().message));
}

// In the first case the release at 1 plays without complaint, which shows that targets are looked
// up when their command is played and not beforehand. In the second the target exists and only the
// route is lacking, so the message gives the player's position instead.
INSTANTIATE_TEST_SUITE_P(
    Walks, ScriptWalkFailureTest,
    testing::Values(
        WalkFailure{"NoObject", "1 release\n2 walk Shop/Pile",
                    "play.txt:2: walk: expected an object at 'Shop/Pile', found none"},
        WalkFailure{"WalledIn", "0.5 walk Pen/Inside",
                    "play.txt:1: walk: found no way to 'Pen/Inside' from where the player stands "
                    "(0.00, 0.00)"}),
    [](const testing::TestParamInfo<WalkFailure>& testCase) { return testCase.param.name; });

// The button does exist in this scene, so the complaint can only be about the player.
TEST(ScriptPlayerWalkTest, AWalkNeedsAPlayerToSteer) {
  RegisterGameComponents();
  Scene scene;
  ASSERT_TRUE(LoadSceneText(scene, kTinyShop, "tiny.json", ".").ok);
  ScriptPlayer player = PlayerFor("0 walk HUD/Bonus");
  EXPECT_EQ(player.PlayUntil(0.0, scene),
            std::optional<std::string>("play.txt:1: walk: expected a player (PlayerMovement with a "
                                       "CharacterMover and a joystick), found none"));
}

}  // namespace
}  // namespace larkspin
