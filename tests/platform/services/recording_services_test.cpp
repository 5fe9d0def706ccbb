// The stand-in sound and haptics remember what a run asked of them, and on a long run they keep
// only the latest calls, in storage that never grows.
#include <gtest/gtest.h>

#include <vector>

#include "heap_allocations.h"
#include "platform/services/headless_audio.h"
#include "platform/services/recording_haptics.h"

namespace larkspin {
namespace {

TEST(RecordingServicesTest, HapticsKeepTheLatestImpactsInOrderAndCountThemAll) {
  RecordingHaptics haptics;
  const HapticImpact cycle[] = {HapticImpact::Light, HapticImpact::Medium, HapticImpact::Heavy};
  const std::size_t before = heap::HeapAllocations();
  for (int i = 0; i < 10000; ++i) haptics.Impact(cycle[i % 3]);
  EXPECT_EQ(heap::HeapAllocations(), before) << "an impact allocated";

  EXPECT_EQ(haptics.ImpactCount(), 10000u);
  ASSERT_EQ(haptics.Impacts().size(), 256u);
  // Impact 9999 is the last: 9999 % 3 == 0, a light one, with a heavy one before it.
  EXPECT_EQ(haptics.Impacts().back(), HapticImpact::Light);
  EXPECT_EQ(haptics.Impacts()[254], HapticImpact::Heavy);
  // The oldest kept is impact 9744, 9744 % 3 == 0.
  EXPECT_EQ(haptics.Impacts().front(), HapticImpact::Light);
}

TEST(RecordingServicesTest, AudioKeepsTheLatestClipsAndStillKnowsWhenItIsSilent) {
  HeadlessAudio audio;
  const AudioClip pop{"pop", 0.2f};
  const AudioClip reward{"reward", 1.0f};
  const std::size_t before = heap::HeapAllocations();
  for (int i = 0; i < 5000; ++i) {
    audio.Tick(i * 0.5);
    audio.PlayOneShot(i % 2 == 0 ? pop : reward);
  }
  EXPECT_EQ(heap::HeapAllocations(), before) << "a clip allocated";

  EXPECT_EQ(audio.PlayedCount(), 5000u);
  ASSERT_EQ(audio.Played().size(), 256u);
  EXPECT_EQ(audio.Played().back()->name, "reward");
  EXPECT_EQ(audio.Played()[254]->name, "pop");
  // The last clip, a second long, started at 2,499.5 s.
  audio.Tick(2500.4);
  EXPECT_TRUE(audio.IsPlaying());
  audio.Tick(2500.6);
  EXPECT_FALSE(audio.IsPlaying());

  audio.ClearPlayed();
  EXPECT_TRUE(audio.Played().empty());
  EXPECT_EQ(audio.PlayedCount(), 0u);
}

}  // namespace
}  // namespace larkspin
