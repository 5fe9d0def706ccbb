/*
 * Asks the vibration manager for impacts and reads back which ones the recording haptics received.
 * An impact passes only if the stored setting is 1 and the cool-down is open; one that passes
 * closes the cool-down, and a scheduled call opens it again. The fixture switches the setting on,
 * runs one frame and takes that moment as the start from which test times are measured.
 */
#include "feedback/vibration_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "progress/preference_keys.h"
#include "feedback/recorded_services.h"
#include "platform/core/scene.h"

namespace larkspin {
namespace {

// Short frames, so that times such as 0.05 s inside the cool-down can be reached.
constexpr float kFrame = 0.01f;

class VibrationManagerTest : public testing::Test {
 protected:
  VibrationManagerTest() {
    {
      Scene::BuildScope build(scene_);
      vibration_ = &scene_.CreateObject("Vibration").AddComponent<VibrationManager>();
    }
    SetVibration(1);
    scene_.Step(kFrame);
    start_ = scene_.Time();
  }

  void SetVibration(std::int32_t value) {
    preference_keys::Write(recorded_.preferences, preference_keys::Vibration, value);
  }
  // Steps on to `seconds` after the start.
  void StepTo(float seconds) {
    while (scene_.Time() - start_ < seconds - 1e-4f) scene_.Step(kFrame);
  }
  std::size_t Impacts() const { return recorded_.haptics.Impacts().size(); }

  test::RecordedServices recorded_;
  // Keeps a pointer to the recorded services, so it is declared after them and destroyed before
  // them.
  Scene scene_{1, &recorded_.services};
  VibrationManager* vibration_ = nullptr;
  float start_ = 0.0f;
};

TEST_F(VibrationManagerTest, AnImpactInsideTheCoolDownIsDroppedNotDelayed) {
  std::vector<float> impactTimes;
  for (const float at : {0.0f, 0.05f, 0.1f}) {
    StepTo(at);
    // Comparing the count around the call tells whether this very request was played.
    const std::size_t before = Impacts();
    vibration_->MediumVibration();
    if (Impacts() > before) impactTimes.push_back(scene_.Time() - start_);
  }
  // Runs on well past the last request, so a dropped impact that was merely delayed would arrive
  // and make a third.
  StepTo(0.3f);
  ASSERT_EQ(impactTimes.size(), 2u);
  EXPECT_NEAR(impactTimes[0], 0.0f, 1e-4f);
  EXPECT_NEAR(impactTimes[1], 0.1f, 1e-4f);
  EXPECT_EQ(recorded_.haptics.Impacts(), (std::vector<HapticImpact>{HapticImpact::Medium, HapticImpact::Medium}));
}

TEST_F(VibrationManagerTest, TheCoolDownReopensAfterItsTime) {
  vibration_->HeavyVibration();
  EXPECT_FALSE(vibration_->Vibrate);
  EXPECT_TRUE(vibration_->IsInvoking("EnableIt"));
  // One frame short of the cool-down it must still be closed, which pins the reopening to a single
  // frame.
  StepTo(VibrationManager::kCoolDown - kFrame);
  EXPECT_FALSE(vibration_->Vibrate);
  StepTo(VibrationManager::kCoolDown);
  EXPECT_TRUE(vibration_->Vibrate);
}

TEST_F(VibrationManagerTest, EachOperationPlaysItsOwnImpact) {
  // Lambdas without captures convert to plain function pointers, so one table can hold all four
  // operations.
  void (*const operations[])(VibrationManager&) = {
      [](VibrationManager& v) { v.LightVibration(); }, [](VibrationManager& v) { v.MediumVibration(); },
      [](VibrationManager& v) { v.HeavyVibration(); }, [](VibrationManager& v) { v.SoftVibration(); }};
  for (auto operation : operations) {
    operation(*vibration_);
    // StepTo counts from the start, so the time already passed is added to wait one more full
    // cool-down; without the wait the next impact would be dropped.
    StepTo(scene_.Time() - start_ + VibrationManager::kCoolDown);
  }
  EXPECT_EQ(recorded_.haptics.Impacts(), (std::vector<HapticImpact>{HapticImpact::Light, HapticImpact::Medium,
                                                                     HapticImpact::Heavy, HapticImpact::Soft}));
}

TEST_F(VibrationManagerTest, VibrationOffNeverClosesTheCoolDown) {
  SetVibration(0);
  vibration_->MediumVibration();
  EXPECT_EQ(Impacts(), 0u);
  EXPECT_TRUE(vibration_->Vibrate);

  // No frame runs between the two calls, so the second plays only because the refused one left the
  // cool-down open.
  SetVibration(1);
  vibration_->MediumVibration();
  EXPECT_EQ(Impacts(), 1u);
}

// Set up without the fixture, which would write the key; the first call meets no value and the
// second meets 2.
TEST(VibrationManagerSettingTest, AMissingOrOtherValueCountsAsOff) {
  test::RecordedServices recorded;
  Scene scene(1, &recorded.services);
  VibrationManager* vibration = nullptr;
  {
    Scene::BuildScope build(scene);
    vibration = &scene.CreateObject("Vibration").AddComponent<VibrationManager>();
  }
  vibration->LightVibration();
  preference_keys::Write(recorded.preferences, preference_keys::Vibration, 2);
  vibration->LightVibration();
  EXPECT_TRUE(recorded.haptics.Impacts().empty());
}

TEST(VibrationManagerSettingTest, TheSlotIsClearedWithTheManager) {
  {
    // Scene and manager end with this block, so the check after it sees what their destruction
    // leaves in the static slot.
    Scene scene;
    Scene::BuildScope build(scene);
    auto& vibration = scene.CreateObject("Vibration").AddComponent<VibrationManager>();
    (void)vibration;
  }
  EXPECT_EQ(VibrationManager::instance, nullptr);
}

}  // namespace
}  // namespace larkspin
