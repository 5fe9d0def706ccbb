/*
 * Checks how FacebookManager starts the social service and reports the result, with recording
 * analytics in place of the real services. Adding the manager makes the request, and the answer
 * arrives only when the world's analytics are updated at the end of a frame, so each test can look
 * at the state before and after it. A successful start activates the app and sends one design
 * event; a service that was already running gets the activation alone.
 */
#include "analytics/facebook_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "analytics/analytics_ads_manager.h"
#include "analytics_world.h"

namespace larkspin {
namespace {

using Events = std::vector<RecordingAnalytics::DesignEvent>;
using test::AnalyticsWorld;

TEST(FacebookManagerTest, StartsTheSocialServiceAtCreationAndReportsItsSuccessOnce) {
  AnalyticsWorld world;
  FacebookManager& manager = world.Add<FacebookManager>("Facebook");
  EXPECT_EQ(FacebookManager::instance, &manager);
  EXPECT_FALSE(world.analytics.Social().IsInitialized());

  world.Frames(1);
  EXPECT_TRUE(world.analytics.Social().IsInitialized());
  EXPECT_EQ(world.analytics.Social().Activations(), 1);
  EXPECT_EQ(world.analytics.Events(), (Events{{"Facebook initialized", 0.0f}}));
  // Further frames must not repeat the report.
  world.Frames(3);
  EXPECT_EQ(world.analytics.Events().size(), 1u);
}

TEST(FacebookManagerTest, ASocialServiceStartedAlreadyIsOnlyToldOfTheAppStart) {
  AnalyticsWorld world;
  // Started with empty callbacks and answered by the update below, so the service is running
  // before the manager exists and nothing has been activated yet.
  world.analytics.Social().Initialize({}, {});
  world.analytics.Update(test::kAnalyticsFrame);

  world.Add<FacebookManager>("Facebook");
  // Activated during creation, with no frame in between, because there is no answer to wait for.
  EXPECT_EQ(world.analytics.Social().Activations(), 1);
  world.Frames(2);
  EXPECT_EQ(world.analytics.Social().Activations(), 1);
  EXPECT_TRUE(world.analytics.Events().empty());
}

TEST(FacebookManagerTest, AFailedStartSendsNothing) {
  AnalyticsWorld world;
  // Has to be set before the manager is added, since its creation already makes the request.
  world.analytics.Social().SetInitializationFails(true);
  world.Add<FacebookManager>("Facebook");
  world.Frames(3);
  EXPECT_EQ(world.analytics.Social().Activations(), 0);
  EXPECT_TRUE(world.analytics.Events().empty());
}

// Both start-ups ask before the service has answered: both completions activate the app, and
// only this manager's reports the success.
TEST(FacebookManagerTest, BesideTheAnalyticsManagerTheSuccessIsStillReportedOnce) {
  AnalyticsWorld world;
  world.Add<AnalyticsAdsManager>("Analytics");
  world.Add<FacebookManager>("Facebook");
  world.Frames(3);
  EXPECT_EQ(world.analytics.Social().Activations(), 2);
  EXPECT_EQ(world.analytics.Events(), (Events{{"Facebook initialized", 0.0f}}));
}

}  // namespace
}  // namespace larkspin
