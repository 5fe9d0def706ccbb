/*
 * Checks how AnalyticsAdsManager starts the analytics services and fills in their settings
 * records, with in-memory services in an AnalyticsWorld. The start-up tests rely on two separate
 * steps: the scene's step lets the manager ask, and the analytics update brings the answers. The
 * populate tests call the manager directly, often with a stale slot put in first, so that a list
 * left alone can be told from one cleared or refilled. The last test loads scene text to see which
 * fields a designer may set.
 */
#include "analytics/analytics_ads_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/recording_analytics.h"
#include "analytics_world.h"
#include "catalog/game_components.h"
#include "platform/scene_files/scene_loader.h"

namespace larkspin {
namespace {

using Slot = GameAnalyticsSettings::Slot;
using test::AnalyticsWorld;

class AnalyticsAdsManagerTest : public testing::Test {
 protected:
  // The version turns up as the last field of the slots expected below, so it is set before any
  // manager is added.
  AnalyticsAdsManagerTest() { world.services.app.version = "1.4"; }

  // The switches are set after the component is added but before the first frame, in which the
  // start-up acts on them.
  AnalyticsAdsManager& Manager(bool gameAnalytics, bool facebook) {
    AnalyticsAdsManager& manager = world.Add<AnalyticsAdsManager>("Analytics");
    manager.GameAnalyticsIntegrated = gameAnalytics;
    manager.FacebookIntegrated = facebook;
    return manager;
  }
  MemorySocialService& Social() { return world.analytics.Social(); }
  GameAnalyticsSettings& GaSettings() { return world.analytics.GameAnalytics().Settings(); }
  // A slot left from an earlier build, to tell a cleared record from one left alone.
  void LeaveStaleSlot() {
    // The new slot is the first in a fresh world's list, hence index 0 for its key.
    GaSettings().AddPlatform(Platform::iOS);
    GaSettings().SetGameKey(0, "stale");
  }

  AnalyticsWorld world;
};

TEST_F(AnalyticsAdsManagerTest, StartsTheServicesBeforeItsFirstFrameAndActivatesTheAppOnSuccess) {
  struct Case {
    bool gameAnalytics;
    bool facebook;
  };
  // All four combinations of the switches, to show that GameAnalytics follows its own switch while
  // the social service starts in each case.
  for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
    SCOPED_TRACE(testing::Message() << "GameAnalyticsIntegrated " << c.gameAnalytics << ", FacebookIntegrated "
                                    << c.facebook);
    // A new world for each case: services already started and activations already counted would
    // spoil the next one.
    AnalyticsWorld fresh;
    AnalyticsAdsManager& manager = fresh.Add<AnalyticsAdsManager>("Analytics");
    manager.GameAnalyticsIntegrated = c.gameAnalytics;
    manager.FacebookIntegrated = c.facebook;
    EXPECT_EQ(AnalyticsAdsManager::instance, &manager);

    fresh.scene.Step(test::kAnalyticsFrame);  // the start-up asks; the answers come at the next frame
    // Still false after the scene's step alone, which shows that the manager has to wait for the
    // answer before it activates the app.
    EXPECT_FALSE(fresh.analytics.Social().IsInitialized());
    fresh.analytics.Update(test::kAnalyticsFrame);
    EXPECT_EQ(fresh.analytics.GameAnalytics().IsInitialized(), c.gameAnalytics);
    EXPECT_TRUE(fresh.analytics.Social().IsInitialized()) << "the social start does not depend on its switch";
    EXPECT_EQ(fresh.analytics.Social().Activations(), 1);

    fresh.Frames(3);
    EXPECT_EQ(fresh.analytics.Social().Activations(), 1) << "the start-up runs once";
    // Starting the services must not send an event of its own.
    EXPECT_TRUE(fresh.analytics.Events().empty());
  }
}

TEST_F(AnalyticsAdsManagerTest, ASocialServiceStartedAlreadyIsOnlyToldOfTheAppStart) {
  // Started and completed by the test before there is a manager, so the activation counted below
  // is the manager's doing.
  Social().Initialize({}, {});
  world.analytics.Update(test::kAnalyticsFrame);
  ASSERT_TRUE(Social().IsInitialized());

  Manager(false, true);
  world.scene.Step(test::kAnalyticsFrame);
  // Only the scene has stepped since the manager was added. An activation that waited for an
  // answer from the service would still be missing here.
  EXPECT_EQ(Social().Activations(), 1) << "at once, not through a second start";
  world.Frames(2);
  EXPECT_EQ(Social().Activations(), 1);
}

TEST_F(AnalyticsAdsManagerTest, AFailedSocialStartHasNoEffectAndIsNotRetried) {
  // Set before the first frame, in which the manager asks. Four frames leave room for a retry to
  // show itself, and the last check shows that one service's failure does not hold up the other.
  Social().SetInitializationFails(true);
  Manager(true, true);
  world.Frames(4);
  EXPECT_FALSE(Social().IsInitialized());
  EXPECT_EQ(Social().Activations(), 0);
  EXPECT_TRUE(world.analytics.GameAnalytics().IsInitialized());
}

TEST_F(AnalyticsAdsManagerTest, TheGamePausesWhileTheSocialServiceCoversIt) {
  // Both switches are off, so the pause cannot depend on them. The one frame lets the start-up run
  // before the game is covered.
  Manager(false, false);
  world.Frames(1);
  Social().ShowGame(false);
  EXPECT_EQ(world.scene.TimeScale(), 0.0f);
  Social().ShowGame(true);
  EXPECT_EQ(world.scene.TimeScale(), 1.0f);
}

// `name` becomes part of the test's name, and `expected` is the whole list after the call, not
// just an added slot.
struct PlatformCase {
  const char* name;
  Platform platform;
  std::vector<Slot> expected;
};

class PopulateGameAnalyticsTest : public AnalyticsAdsManagerTest, public testing::WithParamInterface<PlatformCase> {};

TEST_P(PopulateGameAnalyticsTest, ClearsTheListAndKeysTheBuildsPlatformFromTheSettings) {
  // The stale iOS slot makes clearing visible in each case. For iOS itself the old key must give
  // way to the one from the settings, and the list must still hold one slot.
  LeaveStaleSlot();
  AnalyticsAdsManager& manager = Manager(true, false);
  manager.PlatformType = GetParam().platform;
  manager.PopulateGameAnalytics();
  EXPECT_EQ(GaSettings().Platforms(), GetParam().expected);
}

// The values 2 and -1 stand for platforms the manager has no keys for: the list is cleared all the
// same and stays empty. They are spelled out as words because gtest takes only letters, digits and
// underscores in these names.
INSTANTIATE_TEST_SUITE_P(
    Platforms, PopulateGameAnalyticsTest,
    testing::Values(PlatformCase{"Android", Platform::Android,
                                 {{Platform::Android, "game-key-7", "secret-key-7", "1.4"}}},
                    PlatformCase{"iOS", Platform::iOS, {{Platform::iOS, "game-key-7", "secret-key-7", "1.4"}}},
                    PlatformCase{"Two", static_cast<Platform>(2), {}},
                    PlatformCase{"MinusOne", static_cast<Platform>(-1), {}}),
    [](const testing::TestParamInfo<PlatformCase>& param) { return std::string(param.param.name); });

TEST_F(AnalyticsAdsManagerTest, FillsInTheSocialSettingsWithTheGamesLabelAndTheAppId) {
  Manager(false, true).PopulateFacebookAnalytics();
  // Compared as whole lists: exactly one label and one id, so a doubled entry would fail too.
  EXPECT_EQ(Social().Settings().AppLabels(), std::vector<std::string>{"Larkspin"});
  EXPECT_EQ(Social().Settings().AppIds(), std::vector<std::string>{"fb-app-7"});
}

TEST_F(AnalyticsAdsManagerTest, PopulateAllFillsInOnlyWhenEveryKeyInUseIsThere) {
  struct Case {
    const char* name;
    bool gameAnalytics;
    bool facebook;
    AppSettings keys;
    bool complete;
  };
  // The braces hold the game key, the secret key and the app id, in that order. A missing key
  // matters only to a service in use: the same keys fail in NoAppId and pass in
  // NoAppIdWithoutFacebook, where the social switch is off.
  const Case cases[] = {
      {"AllKeys", true, true, {"g", "s", "f"}, true},
      {"NoGameKey", true, true, {"", "s", "f"}, false},
      {"NoSecretKey", true, true, {"g", "", "f"}, false},
      {"NoAppId", true, true, {"g", "s", ""}, false},
      {"NoAppIdWithoutFacebook", true, false, {"g", "s", ""}, true},
      {"NoGameAnalyticsKeysWithoutIt", false, true, {"", "", "f"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnalyticsWorld fresh;
    fresh.settings = c.keys;
    // This slot is there before PopulateAll, so the list has one entry whether it was filled or
    // left alone. The check below therefore looks at the platform too: Android means filled, iOS
    // untouched.
    fresh.analytics.GameAnalytics().Settings().AddPlatform(Platform::iOS);
    AnalyticsAdsManager& manager = fresh.Add<AnalyticsAdsManager>("Analytics");
    manager.GameAnalyticsIntegrated = c.gameAnalytics;
    manager.FacebookIntegrated = c.facebook;
    EXPECT_EQ(manager.CheckNullValues(), c.complete);

    manager.PopulateAll();
    const auto& platforms = fresh.analytics.GameAnalytics().Settings().Platforms();
    const bool gaFilled = platforms.size() == 1 && platforms[0].platform == Platform::Android;
    // All or nothing: in NoAppId the GameAnalytics keys are there, yet its record stays as it was,
    // because the set as a whole is incomplete.
    EXPECT_EQ(gaFilled, c.complete && c.gameAnalytics);
    EXPECT_EQ(fresh.analytics.Social().Settings().AppIds().empty(), !(c.complete && c.facebook));
  }
}

TEST_F(AnalyticsAdsManagerTest, ServicesNotInUseKeepTheirSettingsRecords) {
  LeaveStaleSlot();
  AnalyticsAdsManager& manager = Manager(false, false);
  // First through PopulateAll, then each service directly, so the single calls have to respect
  // their switches as well.
  manager.PopulateAll();
  manager.PopulateGameAnalytics();
  manager.PopulateFacebookAnalytics();
  EXPECT_EQ(GaSettings().Platforms(), (std::vector<Slot>{{Platform::iOS, "stale", "", ""}}));
  EXPECT_TRUE(Social().Settings().AppIds().empty());
}

TEST(AnalyticsAdsManagerSceneFileTest, DesignersSetTheSwitchesButNeverTheKeys) {
  // Comes before the load, since the scene text names the component by its type.
  RegisterGameComponents();
  AnalyticsWorld world;
  const SceneLoadResult loaded = LoadSceneText(world.scene, R"({"objects": [
    {"name": "GameAnalytics"},
    {"name": "Analytics", "components": [{"type": "AnalyticsAdsManager", "PlatformType": "iOS",
      "GameAnalyticsIntegrated": true, "FacebookIntegrated": true, "SubscribeIRLDImressions": true,
      "GameAnalyticsManager": "GameAnalytics"}]}]})",
                                               "loading.json", ".");
  ASSERT_TRUE(loaded.ok) << loaded.error;
  const AnalyticsAdsManager& manager = *AnalyticsAdsManager::instance;
  EXPECT_EQ(manager.PlatformType, Platform::iOS);
  EXPECT_TRUE(manager.GameAnalyticsIntegrated);
  EXPECT_TRUE(manager.FacebookIntegrated);
  // The scene text names none of the keys, so these values can only come from the world's
  // settings.
  EXPECT_EQ(manager.GAGameKey, "game-key-7");
  EXPECT_EQ(manager.GASecretKey, "secret-key-7");
  EXPECT_EQ(manager.FBKey, "fb-app-7");

  for (const char* key : {"GAGameKey", "GASecretKey", "FBKey"}) {
    // A second scene with the same services as the accepted load above, so that the added key
    // field is what gets the file refused.
    Scene other(1, &world.services);
    const SceneLoadResult refused = LoadSceneText(
        other, std::string(R"({"objects": [{"name": "Analytics", "components": [{"type": "AnalyticsAdsManager", ")") +
                   key + R"(": "in-the-scene"}]}]})",
        "loading.json", ".");
    EXPECT_FALSE(refused.ok) << key;
    // Looks for the field's name in the error, so a refusal for some other reason does not pass.
    EXPECT_NE(refused.error.find(std::string("unknown field '") + key + "' of AnalyticsAdsManager"), std::string::npos)
        << refused.error;
  }
}

}  // namespace
}  // namespace larkspin
