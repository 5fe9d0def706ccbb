/*
 * Checks when FenwoldManager listens for the start of the publisher SDK, by counting the
 * subscriptions the recording publisher holds. The SDK starts in the world's first frame, so a
 * manager added before that frame subscribes and one added after it does not. The last test takes
 * the analytics services away and runs all three managers without them.
 */
#include "analytics/fenwold_manager.h"

#include <gtest/gtest.h>

#include "analytics/analytics_ads_manager.h"
#include "analytics/facebook_manager.h"
#include "analytics_world.h"

namespace larkspin {
namespace {

using test::AnalyticsWorld;

TEST(FenwoldManagerTest, ListensForTheStartOfTheSdkUntilDisabled) {
  AnalyticsWorld world;
  FenwoldManager& manager = world.Add<FenwoldManager>("Publisher");
  EXPECT_EQ(world.analytics.Publisher().SubscriptionCount(), 1u);

  world.Frames(1);
  EXPECT_TRUE(world.analytics.Publisher().IsInitialized());
  // Disabling has to remove the subscription even though the SDK has started by now and the
  // listener has nothing left to hear.
  manager.Object().SetActive(false);
  EXPECT_EQ(world.analytics.Publisher().SubscriptionCount(), 0u);
  manager.Object().SetActive(true);
  EXPECT_EQ(world.analytics.Publisher().SubscriptionCount(), 0u) << "it listens from its creation only";
}

TEST(FenwoldManagerTest, AnSdkStartedAlreadyIsNotListenedTo) {
  AnalyticsWorld world;
  world.Frames(1);
  world.Add<FenwoldManager>("Publisher");
  EXPECT_EQ(world.analytics.Publisher().SubscriptionCount(), 0u);
}

TEST(AnalyticsManagersTest, WithoutAnalyticsServicesTheManagersDoNothing) {
  AnalyticsWorld world;
  // The scene holds a pointer to these services, so clearing the entry after the scene is built
  // still reaches managers added later.
  ProvideAnalytics(world.services, nullptr);
  world.Add<AnalyticsAdsManager>("Analytics").GameAnalyticsIntegrated = true;
  world.Add<FacebookManager>("Facebook");
  // Switched off at once so that the disabling path also runs without a publisher.
  world.Add<FenwoldManager>("Publisher").Object().SetActive(false);
  world.Frames(2);
  EXPECT_FALSE(world.analytics.Social().IsInitialized());
  EXPECT_FALSE(world.analytics.GameAnalytics().IsInitialized());
  EXPECT_TRUE(world.analytics.Events().empty());
}

}  // namespace
}  // namespace larkspin
