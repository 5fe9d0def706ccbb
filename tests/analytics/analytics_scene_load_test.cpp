// The analytics managers across the loading scene and two loads of the shop, as the program runs
// them: the scene manager reads the shop in the background, the analytics answer between frames.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/analytics_ads_manager.h"
#include "analytics/facebook_manager.h"
#include "analytics/fenwold_manager.h"
#include "analytics_world.h"
#include "catalog/game_components.h"
#include "platform/core/held_work.h"
#include "platform/core/scene_manager.h"
#include "platform/storage/scratch_files.h"
#include "ui/build_list_order.h"

namespace larkspin {
namespace {

// One manager of each kind beside the loader. GameAnalyticsIntegrated is set only in this scene,
// so the service must be started from here, before the shop is loaded.
constexpr const char* kLoading = R"({"objects": [
  {"name": "Loader", "components": [{"type": "LoadingManager"}]},
  {"name": "Analytics", "components": [{"type": "AnalyticsAdsManager", "GameAnalyticsIntegrated": true}]},
  {"name": "Facebook", "components": [{"type": "FacebookManager"}]},
  {"name": "Publisher", "components": [{"type": "FenwoldManager"}]}]})";

// The shop carries its own copy of each manager, so both loads set a newcomer against the
// analytics and Facebook managers that already exist.
constexpr const char* kShop = R"({"objects": [
  {"name": "Counter"},
  {"name": "Analytics", "components": [{"type": "AnalyticsAdsManager"}]},
  {"name": "Facebook", "components": [{"type": "FacebookManager"}]},
  {"name": "Publisher", "components": [{"type": "FenwoldManager"}]}]})";

// Looks only at objects directly under the root and takes at most one T from each, in child order;
// a manager nested deeper would not be counted.
template <class T>
std::vector<T*> AllOf(Scene& scene) {
  std::vector<T*> found;
  for (SceneNode* node : scene.RootNode().Children())
    if (T* component = node->Object().GetComponent<T>()) found.push_back(component);
  return found;
}

TEST(AnalyticsSceneLoadTest, EachLoadOfTheShopLeavesOneManagerOfEachKind) {
  RegisterGameComponents();
  ScratchDirectory scratch;
  WriteBytes(scratch.path() / "loading.json", kLoading);
  WriteBytes(scratch.path() / "shop.json", kShop);
  test::AnalyticsWorld world;
  test::HeldWork work;
  // The order of the paths has to match kLoadingScene and kGameScene, which are used as indices
  // below.
  SceneManager manager({scratch.path() / "loading.json", scratch.path() / "shop.json"}, world.services, 1, &work);
  auto frame = [&] {
    manager.Step(test::kAnalyticsFrame);
    world.analytics.Update(test::kAnalyticsFrame);
  };

  ASSERT_TRUE(manager.LoadScene(kLoadingScene).ok) << manager.LastError();
  AnalyticsAdsManager* const analytics = AnalyticsAdsManager::instance;
  FacebookManager* const facebook = FacebookManager::instance;
  frame();  // the loading screen asks for the shop; the services answer
  EXPECT_TRUE(world.analytics.GameAnalytics().IsInitialized());

  for (int load = 1; load <= 2; ++load) {
    SCOPED_TRACE("load " + std::to_string(load));
    // The loading screen has already asked for the first shop in the frame above, so only the
    // second load needs a request.
    if (load == 2) manager.LoadSceneAsync(kGameScene);
    work.Release();
    frame();
    frame();
    Scene& shop = *manager.Current();
    ASSERT_EQ(manager.CurrentIndex(), kGameScene);
    // Comparing with a one-element list checks two things: the shop's own copy is gone, and the
    // manager from the loading scene now stands in the shop's tree.
    EXPECT_EQ(AllOf<AnalyticsAdsManager>(shop), std::vector<AnalyticsAdsManager*>{analytics});
    EXPECT_EQ(AllOf<FacebookManager>(shop), std::vector<FacebookManager*>{facebook});
    EXPECT_EQ(AllOf<FenwoldManager>(shop).size(), 1u);
    EXPECT_EQ(AnalyticsAdsManager::instance, analytics);
    EXPECT_EQ(FacebookManager::instance, facebook);
  }
  // Both managers of the loading scene asked for the social service before it answered, and each
  // completion activates the app; the two shop loads add no more.
  EXPECT_EQ(world.analytics.Social().Activations(), 2);
  EXPECT_EQ(world.analytics.Events(), (std::vector<RecordingAnalytics::DesignEvent>{{"Facebook initialized", 0.0f}}));
  EXPECT_EQ(world.analytics.Publisher().SubscriptionCount(), 0u) << "the loading scene's listener left with it";
}

}  // namespace
}  // namespace larkspin
