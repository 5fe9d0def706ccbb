// The loading scene as the program opens it: it shows the game's title while it reads the shop,
// and its start-up singletons carry over into the shop without taking the shop's managers along
// when the shop's own copies step aside.
#include <gtest/gtest.h>

#include <filesystem>

#include "analytics/analytics_ads_manager.h"
#include "analytics/analytics_world.h"
#include "analytics/facebook_manager.h"
#include "catalog/game_components.h"
#include "economy/cash_manager.h"
#include "items/object_pool.h"
#include "platform/ui/canvas.h"
#include "platform/core/held_work.h"
#include "platform/core/named_pool.h"
#include "platform/core/scene_manager.h"
#include "platform/core/scene_object.h"
#include "platform/ui/text_label.h"
#include "ui/build_list_order.h"
#include "ui/loading_manager.h"

namespace larkspin {
namespace {

const std::filesystem::path kScenes = std::filesystem::path(LARKSPIN_ASSETS_DIR) / "scenes";

template <class T>
int CountOf(SceneNode& node) {
  int count = node.Object().GetComponent<T>() ? 1 : 0;
  for (SceneNode* child : node.Children()) count += CountOf<T>(*child);
  return count;
}

TEST(LoadingScene, ShowsTheTitleAndHandsItsSingletonsToTheShop) {
  RegisterGameComponents();
  test::AnalyticsWorld world;
  test::HeldWork work;
  SceneManager manager({kScenes / "loading.json", kScenes / "shop.json"}, world.services, 1, &work);
  ASSERT_TRUE(manager.LoadScene(kLoadingScene).ok) << manager.LastError();
  Scene& loading = *manager.Current();
  EXPECT_EQ(CountOf<LoadingManager>(loading.RootNode()), 1);
  SceneObject* title = loading.Find("Screen/Title");
  ASSERT_NE(title, nullptr);
  ASSERT_NE(title->GetComponent<TextLabel>(), nullptr);
  EXPECT_EQ(title->GetComponent<TextLabel>()->text, "Larkspin");
  EXPECT_NE(title->GetComponentInParent<Canvas>(), nullptr) << "the title is drawn on a canvas";
  AnalyticsAdsManager* const analytics = AnalyticsAdsManager::instance;
  FacebookManager* const facebook = FacebookManager::instance;
  ASSERT_NE(analytics, nullptr);
  ASSERT_NE(facebook, nullptr);

  manager.Step(test::kAnalyticsFrame);  // the loading screen asks for the shop
  work.Release();
  manager.Step(test::kAnalyticsFrame);
  manager.Step(test::kAnalyticsFrame);
  ASSERT_EQ(manager.CurrentIndex(), kGameScene) << manager.LastError();
  Scene& shop = *manager.Current();
  EXPECT_EQ(AnalyticsAdsManager::instance, analytics);
  EXPECT_EQ(FacebookManager::instance, facebook);
  EXPECT_EQ(CountOf<AnalyticsAdsManager>(shop.RootNode()), 1);
  EXPECT_EQ(CountOf<FacebookManager>(shop.RootNode()), 1);
  // The shop's own copies went away alone.
  EXPECT_NE(shop.Find("Managers"), nullptr);
  EXPECT_NE(NamedPool::Instance(), nullptr);
  EXPECT_NE(ObjectPool::Instance, nullptr);
  EXPECT_NE(CashManager::Instance, nullptr);
}

}  // namespace
}  // namespace larkspin
