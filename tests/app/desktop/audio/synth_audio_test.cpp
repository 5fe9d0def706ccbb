/*
 * Drives the desktop audio source through a real sound manager, with the mixer replaced by
 * channels whose clock the tests set by hand. A request goes from the manager to the source and on
 * to the channels, which record what started and answer whether anything still rings. That answer
 * decides whether the manager's next reward or processing sound is let through.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/desktop/audio/clip_recipes.h"
#include "app/desktop/audio/synth_audio.h"
#include "progress/preference_keys.h"
#include "feedback/sound_manager.h"
#include "platform/services/audio_source.h"
#include "platform/core/captured_log.h"
#include "platform/services/key_input.h"
#include "platform/storage/memory_preferences.h"
#include "platform/services/recording_haptics.h"
#include "platform/core/scene.h"

namespace larkspin {
namespace {

// Mixer channels on a clock the test moves: a sound rings for its clip's length.
class ClockedChannels final : public VoiceChannels {
 public:
  explicit ClockedChannels(std::size_t channels) : capacity_(channels) {}

  // The argument is an index into ClipRecipes(), and the ringing time comes from that recipe, not
  // from the clip the manager was given. Finished sounds are cleared out here first, so their
  // channels are free again before the capacity check.
  bool Play(std::size_t sound) override {
    std::erase_if(ringing_, [this](double end) { return end <= now; });
    if (ringing_.size() == capacity_) return false;
    ringing_.push_back(now + static_cast<double>(ClipRecipes()[sound].seconds));
    started.push_back(ClipRecipes()[sound].name);
    return true;
  }
  bool AnyPlaying() const override {
    // A sound ending exactly now is over, which agrees with the clearing in Play.
    return std::any_of(ringing_.begin(), ringing_.end(), [this](double end) { return end > now; });
  }
  // The record of started sounds is kept, so a test can still read it after a stop.
  void HaltAll() override { ringing_.clear(); }

  double now = 0.0;
  std::vector<std::string_view> started;

 private:
  std::size_t capacity_;
  std::vector<double> ringing_;
};

// A sound manager whose one source is the desktop's.
struct DesktopSound {
  // Must stay declared before the audio member: members are initialised in order, and that one's
  // initialiser sets this pointer. Declared after it, the nullptr here would wipe the pointer out.
  ClockedChannels* channels = nullptr;
  SynthAudio audio = [this] {
    auto owned = std::make_unique<ClockedChannels>(4);
    channels = owned.get();
    return SynthAudio(std::move(owned));
  }();
  MemoryPreferences preferences;
  RecordingHaptics haptics;
  KeyInput keys;
  // Holds pointers to the members above, and the scene points to it in turn; declared in this
  // order, they outlive the scene.
  Services services{&preferences, &audio, &haptics, &keys};
  Scene scene{1, &services};
  SoundManager* sounds = nullptr;

  DesktopSound() {
    // Written before the manager is created and first stepped, so sound is already on whenever it
    // reads the setting.
    preference_keys::Write(preferences, preference_keys::Sound, 1);
    SceneObject& managers = scene.CreateObject("Managers");
    managers.AddComponent<AudioSource>();
    sounds = &managers.AddComponent<SoundManager>();
    sounds->popUp = {"pop", 0.2f};
    sounds->rewardSound = {"reward", 0.6f};
    sounds->processingSound = {"processing", 1.0f};
    scene.Step(1.0f / 60.0f);
  }
};

TEST(SynthAudioTest, TheSourcePlaysWhileAnyOfItsSoundsRingsSoARewardWaitsForSilence) {
  DesktopSound desk;
  desk.sounds->PlayPopUpSound();
  desk.sounds->PlayPopUpSound();  // pops layer over each other
  desk.sounds->PlayRewardSound();  // dropped: the source is playing
  EXPECT_EQ(desk.channels->started, (std::vector<std::string_view>{"pop", "pop"}));
  EXPECT_TRUE(desk.audio.IsPlaying());

  // Both pops began at 0 and ring until 0.2, so at 0.19 the reward is still refused.
  desk.channels->now = 0.19;
  desk.sounds->PlayRewardSound();
  EXPECT_EQ(desk.channels->started.size(), 2u);

  desk.channels->now = 0.21;  // both pops have rung out
  EXPECT_FALSE(desk.audio.IsPlaying());
  desk.sounds->PlayRewardSound();
  desk.sounds->PlayProcessingSound();  // dropped while the chime rings
  EXPECT_EQ(desk.channels->started.back(), "reward");
  EXPECT_EQ(desk.channels->started.size(), 3u);

  // The clock still stands at 0.21, so only the halt can have silenced the reward.
  desk.sounds->StopSound();
  EXPECT_FALSE(desk.audio.IsPlaying());
  desk.sounds->PlayProcessingSound();
  EXPECT_EQ(desk.channels->started.back(), "processing");
}

// All six pops fall at time 0 on four channels: the fifth and sixth are refused and leave no
// record.
TEST(SynthAudioTest, WithEveryChannelBusyAFurtherSoundIsDroppedAndTheSourceStillPlays) {
  DesktopSound desk;
  for (int i = 0; i < 6; ++i) desk.sounds->PlayPopUpSound();
  EXPECT_EQ(desk.channels->started.size(), 4u);
  EXPECT_TRUE(desk.audio.IsPlaying());
}

TEST(SynthAudioTest, AClipWithoutASoundIsSilentAndReportedOnce) {
  test::CapturedLog log;
  DesktopSound desk;
  const AudioClip whistle{"whistle", 0.3f};
  desk.audio.PlayOneShot(whistle);
  desk.audio.PlayOneShot(whistle);
  EXPECT_TRUE(desk.channels->started.empty());
  EXPECT_FALSE(desk.audio.IsPlaying());
  const std::string text = log.Text();
  // Searching again from just past the first match shows that the second request added no further
  // report.
  const auto first = text.find("'whistle'");
  ASSERT_NE(first, std::string::npos) << text;
  EXPECT_EQ(text.find("'whistle'", first + 1), std::string::npos) << text;
  EXPECT_NE(text.find("pop"), std::string::npos) << "the message lists the clips there are";
}

}  // namespace
}  // namespace larkspin
