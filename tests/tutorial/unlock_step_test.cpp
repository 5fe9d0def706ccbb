// Unlock spots marked as tutorial steps complete the step shown when they unlock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/unlock_chain.h"
#include "tutorial/game_tutorial_script.h"
#include "tutorial/tutorial_step.h"
#include "ui/ui_manager.h"

namespace larkspin {
namespace {

using test::MoneyShop;
using test::SavedGame;
namespace keys = preference_keys;

// The expected result, advances, is true just when both other flags are: the spot must be marked
// and must have a next spot to show.
struct UnlockCase {
  const char* name;
  bool chained;
  bool isTutorialStep;
  bool advances;
};

class UnlockStepTest : public testing::TestWithParam<UnlockCase> {};

TEST_P(UnlockStepTest, APaidSpotAdvancesTheTutorialOnlyWhenMarkedAndChained) {
  SavedGame saved;
  saved.SetBalance(100);
  MoneyShop shop(saved);
  test::UnlockChain chain(shop, 10, GetParam().chained);
  chain.first.unlocker->isTutorialStep = GetParam().isTutorialStep;
  std::vector<SceneObject*> steps;
  {
    Scene::BuildScope build(shop.scene);
    // The tutorial is given its two steps while the build scope is open, in the order of their
    // indices.
    auto& tutorial = shop.scene.CreateObject("Tutorial").AddComponent<GameTutorialScript>();
    for (const char* name : {"PayForThePress", "LoadThePress"}) {
      steps.push_back(&shop.scene.CreateObject(name));
      tutorial.steps.push_back(&steps.back()->AddComponent<TutorialStep>());
    }
  }
  shop.Frames(1);
  UIManager::instance->PlayBtn();
  // Step 0 must be showing before the player pays, or a hidden step later on would prove nothing.
  ASSERT_TRUE(steps[0]->ActiveSelf());

  shop.PlacePlayer(test::kFirstSpot);
  shop.StepFor(2.0f);
  // The spot unlocks in all three cases, so a tutorial that stays put is not explained by a
  // payment that failed.
  ASSERT_TRUE(chain.press->ActiveSelf()) << "unlocked";
  const bool advances = GetParam().advances;
  // Exactly one of the two steps shows in either outcome: the tutorial moves from step 0 to step 1
  // or stays where it is.
  EXPECT_EQ(steps[0]->ActiveSelf(), !advances);
  EXPECT_EQ(steps[1]->ActiveSelf(), advances);
  EXPECT_EQ(keys::Read(saved.Store(), keys::gameTutorial), advances ? 1 : 0);
  std::vector<std::string> names;
  for (const auto& event : saved.analytics.Events()) names.push_back(event.name);
  const std::vector<std::string> played{"Gameplay:TapToPlayClicked", "Gameplay:PressUnlocked"};
  std::vector<std::string> expected = played;
  // The step event comes after "Gameplay:PressUnlocked", so the unlock is reported before the
  // tutorial moves on.
  if (advances) expected.push_back("Tutorial:Step1");
  EXPECT_EQ(names, expected);
  // The chain itself advances whenever the spot shows the next one.
  EXPECT_EQ(keys::Read(saved.Store(), keys::RecentUnlockCount), GetParam().chained ? 1 : 0);
}

// LastOfTheChain is marked as a tutorial step and still does not advance, because no spot follows
// it.
INSTANTIATE_TEST_SUITE_P(Spots, UnlockStepTest,
                         testing::Values(UnlockCase{"MarkedAndChained", true, true, true},
                                         UnlockCase{"NotMarked", true, false, false},
                                         UnlockCase{"LastOfTheChain", false, true, false}),
                         [](const testing::TestParamInfo<UnlockCase>& param) { return param.param.name; });

}  // namespace
}  // namespace larkspin
