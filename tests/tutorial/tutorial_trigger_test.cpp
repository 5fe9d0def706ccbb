/*
 * Checks when a trigger volume completes its tutorial step after the player walks in: in the same
 * frame, after a tenth of a second, after one second, or once enough is carried. TriggerShop hangs
 * the trigger and its arrow under step 0, starts the game and ends the opening glide, so each test
 * begins with the player standing aside. WalkIn runs a frame of its own, in which the entry is
 * noticed, and the frames stepped after it measure the wait. A frame lasts 0.125 s. Completion
 * shows as the tutorial index moving from 0 to 1.
 */
#include "tutorial/tutorial_trigger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/screens_shop.h"

namespace larkspin {
namespace {

using screens::ScreensSave;
using screens::ScreensShop;
using Holdtype = TutorialTrigger::Holdtype;
namespace keys = preference_keys;

// The trigger is a child of step 0 and is given no offset, so the step's position is also where
// the player has to stand.
const Vec3 kTrigger = screens::StepPosition(0);

// Tests name just the fields they change. Designated initialisers must follow the order of
// declaration, so reordering these fields breaks the callers.
struct TriggerSetup {
  bool waitForAction = true;
  Holdtype holdtype = Holdtype::None;
  bool withStep = true;
  int carried = 0;
};

// The game under way at step 0, whose trigger waits on the floor with an arrow beside it, and the
// player standing aside carrying `carried` stones.
struct TriggerShop : ScreensShop {
  TutorialTrigger* trigger = nullptr;
  SceneObject* arrow = nullptr;

  TriggerShop(ScreensSave& save, TriggerSetup setup) : ScreensShop(save, {.steps = 3}) {
    {
      Scene::BuildScope build(scene);
      SceneObject& volume = scene.CreateObject("Trigger", &steps[0]->Object());
      volume.AddComponent<TriggerVolume>().size = {2, 2, 2};
      trigger = &volume.AddComponent<TutorialTrigger>();
      trigger->waitForAction = setup.waitForAction;
      trigger->holdtype = setup.holdtype;
      if (setup.withStep) trigger->tutorialStep = steps[0];
      arrow = &scene.CreateObject("Arrow", &steps[0]->Object());
      // Starts hidden, so an active arrow later on proves that an entry switched it on.
      arrow->SetActive(false);
      trigger->Arrow = arrow;
    }
    // Moved away before the first frame, so that the player is not standing in the volume when
    // play shows step 0.
    player->Node().SetPosition(screens::kAside);
    for (int i = 0; i < setup.carried; ++i) Carry();
    Frames(1);
    ui->PlayBtn();
    // Ends the opening glide, which would otherwise make the mover drop the glide to the next
    // step.
    FinishCameraMove();
  }

  void Carry() { activities->AddItemToStack(&scene.CreateObject("Stone").Node()); }
  void WalkIn() { PlacePlayer(kTrigger); }
  void WalkOff() { PlacePlayer(screens::kAside); }
  // Compares with exactly 1, so a step completed twice, which leaves index 2, does not count as
  // completed.
  bool Completed() const { return tutorial->curTutorialIndex == 1; }
};

TEST(TutorialTriggerTest, AStackFilledTriggerWaitsForTheSecondItem) {
  ScreensSave saved;
  TriggerShop shop(saved, {.holdtype = Holdtype::StackFilled, .carried = 1});
  // HasKey tells a key that was never written from one that holds a value, so the 1 read below is
  // known to come from the entry.
  EXPECT_FALSE(saved.recorded.preferences.HasKey("FirstTime"));
  shop.WalkIn();
  EXPECT_TRUE(shop.arrow->ActiveSelf());
  // The tutorial is still at step 0, so here the flag is set by entering a StackFilled trigger and
  // not by reaching step 1.
  EXPECT_TRUE(shop.tutorial->isStoneTutorial);
  EXPECT_EQ(saved.Get(keys::FirstTime), 1);
  // Eight frames with one stone carried: time alone does not complete this kind.
  shop.StepFor(1.0f);
  EXPECT_FALSE(shop.Completed());
  EXPECT_TRUE(shop.steps[0]->Object().ActiveSelf());

  shop.Carry();
  shop.Frames(1);
  EXPECT_TRUE(shop.Completed());
  EXPECT_EQ(shop.ShownSteps(), (std::vector<bool>{false, true, false}));
  // ActiveSelf reads the object's own switch, so the trigger has turned itself off and is not
  // merely hidden along with its step.
  EXPECT_FALSE(shop.trigger->Object().ActiveSelf());
  EXPECT_EQ(saved.Get(keys::gameTutorial), 1);
}

TEST(TutorialTriggerTest, AStackFilledTriggerWithTwoItemsAlreadyCarriedCompletesAfterATenthOfASecond) {
  ScreensSave saved;
  TriggerShop shop(saved, {.holdtype = Holdtype::StackFilled, .carried = 2});
  shop.WalkIn();
  EXPECT_FALSE(shop.Completed());
  // The wait of 0.1 s is shorter than one frame of 0.125 s, so it is over in the frame after the
  // entry.
  shop.Frames(1);
  EXPECT_TRUE(shop.Completed());
}

TEST(TutorialTriggerTest, AStackEmptyTriggerCompletesOneSecondAfterEntryWhateverThePlayerCarries) {
  ScreensSave saved;
  TriggerShop shop(saved, {.holdtype = Holdtype::StackEmpty, .carried = 3});
  shop.WalkIn();
  // Seven frames are 0.875 s, just short of the second, and the eighth reaches 1.0 s. The frame
  // spent by WalkIn does not count.
  shop.Frames(7);
  EXPECT_FALSE(shop.Completed());
  shop.Frames(1);
  EXPECT_TRUE(shop.Completed());
  // Completing takes nothing off the stack, whatever the name of the kind suggests.
  EXPECT_EQ(shop.activities->TotalItemsInPlayerStack(), 3);
  EXPECT_FALSE(shop.arrow->ActiveSelf());
  EXPECT_FALSE(saved.recorded.preferences.HasKey("FirstTime"));
}

// Re-entering during the wait would restart it, and then complete the next step as well.
TEST(TutorialTriggerTest, ASecondEntryDuringTheWaitStartsNothingNew) {
  ScreensSave saved;
  TriggerShop shop(saved, {.holdtype = Holdtype::StackEmpty});
  shop.WalkIn();
  // Three frames, one each for WalkOff and WalkIn, and two more make seven since the first entry,
  // so the eighth completes the step. A wait restarted by the second entry would still have six
  // frames to go.
  shop.Frames(3);
  shop.WalkOff();
  shop.WalkIn();
  shop.Frames(2);
  EXPECT_FALSE(shop.Completed());
  shop.Frames(1);
  EXPECT_TRUE(shop.Completed());
  // Long enough for a second wait to run out, which would take the index to 2 and send
  // "Tutorial:Step2".
  shop.StepFor(2.0f);
  EXPECT_EQ(shop.tutorial->curTutorialIndex, 1);
  EXPECT_EQ(saved.EventNames(), (std::vector<std::string>{"Gameplay:TapToPlayClicked", "Tutorial:Step1"}));
}

struct AtOnceCase {
  const char* name;
  bool waitForAction;
  Holdtype holdtype;
};

// Covers the two ways to skip the wait: a kind of None, or waitForAction false, which makes the
// kind irrelevant.
class TutorialTriggerAtOnceTest : public testing::TestWithParam<AtOnceCase> {};

TEST_P(TutorialTriggerAtOnceTest, CompletesInTheFrameThePlayerEnters) {
  ScreensSave saved;
  TriggerShop shop(saved, {.waitForAction = GetParam().waitForAction, .holdtype = GetParam().holdtype});
  shop.WalkIn();
  // No frames are stepped after WalkIn, so the step is completed within the frame of the entry
  // itself.
  EXPECT_TRUE(shop.Completed());
  EXPECT_EQ(shop.ShownSteps(), (std::vector<bool>{false, true, false}));
  // FirstTime stays unwritten even for StackFilled when the trigger does not wait, so the key
  // belongs to the waiting entry.
  EXPECT_FALSE(saved.recorded.preferences.HasKey("FirstTime"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, TutorialTriggerAtOnceTest,
                         testing::Values(AtOnceCase{"WaitingForNothing", true, Holdtype::None},
                                         AtOnceCase{"NotWaitingForAFilledStack", false, Holdtype::StackFilled},
                                         AtOnceCase{"NotWaitingForAnEmptyStack", false, Holdtype::StackEmpty}),
                         [](const testing::TestParamInfo<AtOnceCase>& param) { return param.param.name; });

TEST(TutorialTriggerTest, ATriggerWithoutAStepRunsItsEntryButCompletesNothing) {
  ScreensSave saved;
  // Two stones are enough to end the StackFilled wait, so the missing tutorialStep is what keeps
  // the step from completing.
  TriggerShop shop(saved, {.holdtype = Holdtype::StackFilled, .withStep = false, .carried = 2});
  shop.WalkIn();
  shop.StepFor(1.0f);
  EXPECT_EQ(saved.Get(keys::FirstTime), 1);
  EXPECT_TRUE(shop.arrow->ActiveSelf());
  EXPECT_FALSE(shop.Completed());
  // The trigger stays active as well, since nothing was completed.
  EXPECT_TRUE(shop.trigger->Object().ActiveSelf());
  EXPECT_EQ(shop.ShownSteps(), (std::vector<bool>{true, false, false}));
}

TEST(TutorialTriggerTest, OnlyThePlayerSetsItOff) {
  ScreensSave saved;
  // None completes at once, so an entry wrongly accepted from the customer would show without any
  // wait to hide it.
  TriggerShop shop(saved, {.holdtype = Holdtype::None});
  {
    Scene::BuildScope build(shop.scene);
    SceneObject& customer = shop.scene.CreateObject("Customer");
    // The customer has a volume in the right place and differs from a player by its tag.
    customer.SetTag("Customer");
    customer.Node().SetPosition(kTrigger);
    customer.AddComponent<TriggerVolume>();
  }
  shop.Frames(2);
  EXPECT_FALSE(shop.Completed());
  shop.WalkIn();
  EXPECT_TRUE(shop.Completed());
}

// A volume tagged as the player that carries no stack: nothing to wait for.
TEST(TutorialTriggerTest, AStackFilledTriggerEnteredByAPlayerWithoutAStackCompletesAfterATenth) {
  ScreensSave saved;
  // The real player stands aside with nothing carried, so what happens next is down to the helper,
  // which has the player's tag but no PlayerActivities.
  TriggerShop shop(saved, {.holdtype = Holdtype::StackFilled});
  {
    Scene::BuildScope build(shop.scene);
    SceneObject& helper = shop.scene.CreateObject("Helper");
    helper.SetTag(tags::Player);
    helper.Node().SetPosition(kTrigger);
    helper.AddComponent<TriggerVolume>();
  }
  // The first frame notices the helper's entry, and the second outlasts the wait of 0.1 s.
  shop.Frames(1);
  EXPECT_FALSE(shop.Completed());
  shop.Frames(1);
  EXPECT_TRUE(shop.Completed());
}

}  // namespace
}  // namespace larkspin
