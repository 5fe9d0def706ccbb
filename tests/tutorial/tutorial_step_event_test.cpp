// Each new tutorial index is told as "tutorial_step", also past the last step and after a restart.
#include <gtest/gtest.h>

#include <vector>

#include "platform/services/recording_events.h"
#include "ui/screens_shop.h"

namespace larkspin {
namespace {

using screens::ScreensSave;
using screens::ScreensShop;

// Reads the "index" number of each tutorial_step event in the order recorded and leaves other
// kinds out.
std::vector<std::int64_t> StepIndices(const RecordingEvents& events) {
  std::vector<std::int64_t> indices;
  for (const RecordedEvent& event : events.OfKind("tutorial_step")) indices.push_back(event.Number("index"));
  return indices;
}

TEST(TutorialStepEventTest, EveryCompletedStepTellsTheIndexItMovesTo) {
  ScreensSave saved;
  RecordingEvents events;
  // Set before the shop is built on this save, so that events from its very start are recorded.
  saved.services.events = &events;
  {
    ScreensShop shop(saved, {.steps = 2});
    shop.Frames(1);
    shop.ui->PlayBtn();
    EXPECT_TRUE(StepIndices(events).empty()) << "showing the first step is no step";
    // The calls do not wait for the opening glide: the index moves on whatever the camera does.
    // With two steps, 2 and 3 are already past the last one.
    for (int i = 0; i < 3; ++i) shop.tutorial->UpdateTutorailStep();
    EXPECT_EQ(StepIndices(events), (std::vector<std::int64_t>{1, 2, 3})) << "unlocks go on past the last step";
  }
  // The first shop is destroyed by now, as when the game is closed. Clearing the record means that
  // the 4 below can come from the second shop alone.
  events.Clear();
  ScreensShop again(saved, {.steps = 2});
  again.tutorial->UpdateTutorailStep();
  EXPECT_EQ(StepIndices(events), (std::vector<std::int64_t>{4})) << "resumed from the saved index";
}

}  // namespace
}  // namespace larkspin
