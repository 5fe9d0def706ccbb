/*
 * Checks how the stored tutorial index decides which step shows, when the camera glides to a step
 * and which "Tutorial:" events go out. A test seeds the index in a ScreensSave or leaves it unset,
 * builds the shop on that save and presses play. UpdateTutorailStep then moves the index on, and
 * ShownSteps tells which step objects are active. Seeding has to come before the shop is built,
 * because the index is already in curTutorialIndex before the first frame. The save is shared by
 * reference, so it is declared first and outlives the shop.
 */
#include "tutorial/game_tutorial_script.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "ui/screens_shop.h"

namespace larkspin {
namespace {

using screens::ScreensSave;
using screens::ScreensShop;
namespace keys = preference_keys;

// The shop with a tutorial of `count` steps, the game started from the menu.
struct TutorialShop : ScreensShop {
  // With an index inside the steps, the constructor returns while the opening glide is still
  // running, so a test that looks at later glides has to end that one first.
  TutorialShop(ScreensSave& save, int count) : ScreensShop(save, {.steps = count}) {
    Frames(1);
    ui->PlayBtn();
  }
  // Completes the current step the way its trigger does, once any camera move has ended.
  void CompleteStep() {
    // A glide asked for during another is dropped, so without this wait the next step would show
    // but lerp->target would stay on the old one.
    FinishCameraMove();
    // Hides the step before the update, which moves curTutorialIndex on to the next one. The index
    // must lie inside steps here, so this helper does not suit a tutorial that has already run
    // out.
    steps[static_cast<std::size_t>(tutorial->curTutorialIndex)]->DisableGameObj();
    tutorial->UpdateTutorailStep();
  }
  // Keeps the order of sending and leaves out events such as "Gameplay:TapToPlayClicked", so tests
  // can compare the tutorial's own events alone.
  std::vector<std::string> StepEvents() const {
    std::vector<std::string> names;
    for (const std::string& name : saved.EventNames())
      if (name.starts_with("Tutorial:")) names.push_back(name);
    return names;
  }
};

TEST(GameTutorialScriptTest, AFirstStartStoresStepZeroAndPlayShowsItWithAGlide) {
  ScreensSave saved;
  ScreensShop shop(saved, {.steps = 3});
  EXPECT_EQ(saved.Get(keys::gameTutorial), 0);
  EXPECT_EQ(shop.ShownSteps(), (std::vector<bool>{false, false, false}));
  // The test sets no camLerp itself, so a match here means the script got hold of the shop's mover
  // without being handed one.
  EXPECT_EQ(shop.tutorial->camLerp, shop.lerp) << "found in the scene";

  shop.Frames(1);
  EXPECT_EQ(shop.ShownSteps(), (std::vector<bool>{false, false, false})) << "nothing before Play";
  shop.ui->PlayBtn();
  EXPECT_EQ(shop.ShownSteps(), (std::vector<bool>{true, false, false}));
  EXPECT_TRUE(shop.lerp->IsMoving());
  EXPECT_EQ(shop.lerp->target, &shop.steps[0]->Node());
  EXPECT_FALSE(shop.tutorial->isStoneTutorial);
  // Showing step 0 sends no "Tutorial:" event; the one event comes from the play press.
  EXPECT_EQ(saved.EventNames(), (std::vector<std::string>{"Gameplay:TapToPlayClicked"}));
}

TEST(GameTutorialScriptTest, StepOneIsTheStoneStepWithAGlideAndStepTwoShowsWithout) {
  ScreensSave saved;
  TutorialShop shop(saved, 4);
  shop.CompleteStep();
  EXPECT_EQ(saved.Get(keys::gameTutorial), 1);
  // The event carries the index moved to, not the one completed: finishing step 0 sends Step1.
  EXPECT_EQ(shop.StepEvents(), (std::vector<std::string>{"Tutorial:Step1"}));
  EXPECT_EQ(shop.ShownSteps(), (std::vector<bool>{false, true, false, false}));
  EXPECT_TRUE(shop.tutorial->isStoneTutorial);
  EXPECT_TRUE(shop.lerp->IsMoving());
  EXPECT_EQ(shop.lerp->target, &shop.steps[1]->Node());

  shop.CompleteStep();
  EXPECT_EQ(saved.Get(keys::gameTutorial), 2);
  EXPECT_EQ(shop.ShownSteps(), (std::vector<bool>{false, false, true, false}));
  // CompleteStep ended the previous glide before the update, so a mover at rest here means that
  // step 2 started none.
  EXPECT_FALSE(shop.lerp->IsMoving());
  EXPECT_TRUE(shop.MainCameraRenders());
}

TEST(GameTutorialScriptTest, OnlyTheFirstFourCompletedStepsAreReported) {
  ScreensSave saved;
  TutorialShop shop(saved, 6);
  // Five completions take the index from 0 to 5. The indices 1 to 4 are reported, 5 is not, and
  // step 5, the last of the six, is showing.
  for (int i = 0; i < 5; ++i) shop.CompleteStep();
  EXPECT_EQ(saved.Get(keys::gameTutorial), 5);
  EXPECT_EQ(shop.StepEvents(),
            (std::vector<std::string>{"Tutorial:Step1", "Tutorial:Step2", "Tutorial:Step3", "Tutorial:Step4"}));
  EXPECT_EQ(shop.ShownSteps(), (std::vector<bool>{false, false, false, false, false, true}));

  // The sixth completion makes the index equal to the number of steps, which selects no step but
  // is still stored.
  shop.CompleteStep();
  EXPECT_EQ(saved.Get(keys::gameTutorial), 6);
  EXPECT_EQ(shop.StepEvents().size(), 4u);
  EXPECT_EQ(shop.ShownSteps(), std::vector<bool>(6, false)) << "the tutorial is over";
  for (const auto& event : saved.analytics.Events()) EXPECT_EQ(event.value, 0.0f);
}

// Unlock spots go on advancing the index once the steps have run out.
TEST(GameTutorialScriptTest, AfterTheLastStepTheIndexStillCountsAndNothingShows) {
  ScreensSave saved;
  // Index 2 with two steps is the finished state, one past the last valid index.
  keys::Write(saved.Store(), keys::gameTutorial, 2);
  TutorialShop shop(saved, 2);
  EXPECT_EQ(shop.ShownSteps(), (std::vector<bool>{false, false}));
  EXPECT_FALSE(shop.lerp->IsMoving());
  // The same pair of calls an unlock leads to, made here with no step showing, so hiding must cope
  // with an index past the end.
  shop.tutorial->DisableStepOnUnlock();
  shop.tutorial->UpdateTutorailStep();
  EXPECT_EQ(saved.Get(keys::gameTutorial), 3);
  // Reporting goes by the index and not by the number of steps, so index 3 is sent although the
  // tutorial has two steps.
  EXPECT_EQ(shop.StepEvents(), (std::vector<std::string>{"Tutorial:Step3"}));
  EXPECT_EQ(shop.ShownSteps(), (std::vector<bool>{false, false}));
}

TEST(GameTutorialScriptTest, ARestartResumesAtTheStoredStep) {
  ScreensSave saved;
  keys::Write(saved.Store(), keys::gameTutorial, 3);
  ScreensShop shop(saved, {.steps = 5});
  // Read before any frame has run: the index is taken over while the shop is being built.
  EXPECT_EQ(shop.tutorial->curTutorialIndex, 3);
  EXPECT_EQ(shop.tutorial->GetTutorialIndex(), 3);
  shop.Frames(1);
  shop.ui->PlayBtn();
  EXPECT_EQ(shop.ShownSteps(), (std::vector<bool>{false, false, false, true, false}));
  EXPECT_EQ(shop.lerp->target, &shop.steps[3]->Node());
}

// A stored index that no run of the tutorial would leave behind, one below zero and one that
// cannot be raised by one without overflowing.
struct DamagedIndexCase {
  const char* name;
  std::int32_t stored;
};

class GameTutorialScriptDamagedIndexTest : public testing::TestWithParam<DamagedIndexCase> {};

TEST_P(GameTutorialScriptDamagedIndexTest, ShowsNothingAndSendsNothingOdd) {
  ScreensSave saved;
  keys::Write(saved.Store(), keys::gameTutorial, GetParam().stored);
  TutorialShop shop(saved, 2);
  EXPECT_EQ(shop.ShownSteps(), (std::vector<bool>{false, false}));
  shop.tutorial->UpdateTutorailStep();
  EXPECT_EQ(shop.ShownSteps(), (std::vector<bool>{false, false}));
  // Neither start may lead to an index from 1 to 4: -5 raised by one is -4, and the largest value
  // has no successor.
  EXPECT_TRUE(shop.StepEvents().empty());
  // For the largest value this demands that it stays exactly as it is, since a wrapped sum would
  // be negative. For -5 it accepts both staying and moving up.
  EXPECT_GE(saved.Get(keys::gameTutorial), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Stored, GameTutorialScriptDamagedIndexTest,
                         testing::Values(DamagedIndexCase{"Negative", -5},
                                         DamagedIndexCase{"Largest", std::numeric_limits<std::int32_t>::max()}),
                         [](const testing::TestParamInfo<DamagedIndexCase>& param) { return param.param.name; });

TEST(GameTutorialScriptTest, AnUnlockHidesTheStepShownLast) {
  ScreensSave saved;
  TutorialShop shop(saved, 2);
  // The opening glide is still running at this point, so hiding the step does not wait for the
  // camera.
  shop.tutorial->DisableStepOnUnlock();
  EXPECT_EQ(shop.ShownSteps(), (std::vector<bool>{false, false}));
}

TEST(GameTutorialScriptTest, ACameraOnAStepIsOnlyTheViewAndNeverRenders) {
  ScreensSave saved;
  ScreensShop shop(saved, {.steps = 2});
  SceneCamera& view = shop.steps[1]->Object().AddComponent<SceneCamera>();
  // Checked first so that the disabled state at the end is known to be a change made by the
  // tutorial and not how the camera began.
  EXPECT_TRUE(view.Enabled());
  shop.Frames(1);
  shop.ui->PlayBtn();
  shop.FinishCameraMove();
  shop.steps[0]->DisableGameObj();
  shop.tutorial->UpdateTutorailStep();
  // The step object itself is active, so the camera is off by its own switch and not because its
  // object is hidden.
  EXPECT_TRUE(shop.steps[1]->Object().ActiveSelf());
  EXPECT_FALSE(view.Enabled());
}

}  // namespace
}  // namespace larkspin
