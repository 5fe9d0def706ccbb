/*
 * Calls the sound manager's operations and reads back the names of the clips that the headless
 * audio played. The fixture builds a manager next to an audio source, switches the stored sound
 * setting on and runs one frame, so tests start from a live manager that may play. Whether a call
 * is heard depends on the setting at that moment and, for some sounds, on whether another clip is
 * still playing.
 */
#include "feedback/sound_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "progress/preference_keys.h"
#include "feedback/recorded_services.h"
#include "platform/services/audio_source.h"
#include "platform/core/scene.h"

namespace larkspin {
namespace {

constexpr float kFrame = 0.125f;

// A sound manager with its audio source, alive and past its first frame, and a pop of 0.5 s.
class SoundManagerTest : public testing::Test {
 protected:
  SoundManagerTest() {
    {
      // The source and the clips are added before the scope closes, so the manager has them by its
      // first frame.
      Scene::BuildScope build(scene_);
      SceneObject& object = scene_.CreateObject("Sound");
      object.AddComponent<AudioSource>();
      sound_ = &object.AddComponent<SoundManager>();
      sound_->popUp = {"pop", 0.5f};
      sound_->rewardSound = {"reward", 0.25f};
      sound_->jeweleryPick = {"pick", 0.25f};
    }
    // Needed for any sound at all, since a missing key counts as off.
    SetSound(1);
    scene_.Step(kFrame);
  }

  void SetSound(std::int32_t value) {
    preference_keys::Write(recorded_.preferences, preference_keys::Sound, value);
  }
  std::vector<std::string> Played() const {
    std::vector<std::string> names;
    for (const AudioClip* clip : recorded_.audio.Played()) names.push_back(clip->name);
    return names;
  }

  test::RecordedServices recorded_;
  // Declared after the recorded services because it keeps a pointer to them; members are destroyed
  // in reverse, so the scene goes first.
  Scene scene_{1, &recorded_.services};
  SoundManager* sound_ = nullptr;
};

TEST_F(SoundManagerTest, PublishesItselfAndFindsItsSource) {
  EXPECT_EQ(SoundManager::instance, sound_);
  EXPECT_EQ(sound_->audioSource, sound_->Object().GetComponent<AudioSource>());
}

TEST_F(SoundManagerTest, TwoPopsInQuickSuccessionOverlap) {
  sound_->PlayPopUpSound();
  sound_->PlayPopUpSound();
  EXPECT_EQ(Played(), (std::vector<std::string>{"pop", "pop"}));
}

TEST_F(SoundManagerTest, ARewardAskedForWhileAPopPlaysIsDropped) {
  sound_->PlayPopUpSound();
  // The pop lasts 0.5 s and only 0.125 s has passed, so both requests below meet a busy source and
  // are dropped, not queued.
  scene_.Step(kFrame);
  sound_->PlayRewardSound();
  sound_->PlayJeweleryPickUpSound();
  EXPECT_EQ(Played(), (std::vector<std::string>{"pop"}));

  // Five frames in all since the pop began, 0.625 s, which is past its 0.5 s.
  for (int i = 0; i < 4; ++i) scene_.Step(kFrame);  // the pop has ended
  sound_->PlayRewardSound();
  EXPECT_EQ(Played(), (std::vector<std::string>{"pop", "reward"}));
}

TEST_F(SoundManagerTest, ARewardWithoutAClipPlaysNothing) {
  sound_->rewardSound = {};
  sound_->PlayRewardSound();
  EXPECT_TRUE(Played().empty());
}

TEST_F(SoundManagerTest, SoundOffSilencesEveryOperationButStopStillStops) {
  SetSound(0);
  sound_->PlayPopUpSound();
  sound_->PlayJeweleryDropOnTableSound();
  sound_->PlayRewardSound();
  sound_->PlayJeweleryPickUpSound();
  sound_->PlayJeweleryDropOnFloorSound();
  sound_->PlayProcessingSound();
  sound_->PlayRockPressedSound();
  sound_->PlayRingProcessingSound();
  EXPECT_TRUE(Played().empty());

  SetSound(1);
  // The pop starts while sound is on and the setting is cleared afterwards, so there is something
  // for StopSound to end.
  sound_->PlayPopUpSound();
  SetSound(0);
  ASSERT_TRUE(recorded_.audio.IsPlaying());
  sound_->StopSound();
  EXPECT_FALSE(recorded_.audio.IsPlaying());
}

TEST_F(SoundManagerTest, TheSettingIsReadAtEveryCallAndOnlyOneMeansOn) {
  struct Setting {
    std::int32_t value;
    bool plays;
  };
  // Ending on 1 again shows that an off value does not stick.
  const Setting settings[] = {{1, true}, {0, false}, {2, false}, {-1, false}, {1, true}};
  for (const Setting& setting : settings) {
    // Emptied on each pass so that only this setting's pop is counted. No frames are needed
    // between passes, because a pop may overlap the one before.
    recorded_.audio.ClearPlayed();
    SetSound(setting.value);
    sound_->PlayPopUpSound();
    EXPECT_EQ(!Played().empty(), setting.plays) << "Sound = " << setting.value;
    EXPECT_EQ(sound_->IsSoundEnabled(), setting.plays) << "Sound = " << setting.value;
  }
}

// Builds its own scene, as the fixture would write the very key that has to be missing here.
TEST(SoundManagerSettingTest, AMissingSoundKeyCountsAsOff) {
  test::RecordedServices recorded;
  Scene scene(1, &recorded.services);
  SoundManager* sound = nullptr;
  {
    Scene::BuildScope build(scene);
    SceneObject& object = scene.CreateObject("Sound");
    object.AddComponent<AudioSource>();
    sound = &object.AddComponent<SoundManager>();
    sound->popUp = {"pop", 0.5f};
  }
  scene.Step(kFrame);
  sound->PlayPopUpSound();
  EXPECT_FALSE(sound->IsSoundEnabled());
  EXPECT_TRUE(recorded.audio.Played().empty());
}

}  // namespace
}  // namespace larkspin
