/*
 * Drives the cash counter, career bar and coin pool of a ResourceManager loaded from scene text.
 * HudText writes the scene, Hud loads it and steps one frame, and the tests then call the manager
 * and read the label, the bar, the pooled coins and the recorded haptics. The career limit cases
 * load the text without Hud, because Hud expects every load to succeed.
 */
#include "economy/resource_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/game_components.h"
#include "feedback/recorded_services.h"
#include "heap_allocations.h"
#include "money_shop.h"
#include "number_punctuation.h"
#include "platform/ui/image.h"
#include "platform/scene_files/scene_loader.h"
#include "platform/triggers/trigger_volume.h"

namespace larkspin {
namespace {

using test::kFrame;

// The counter, the career bar and a coin template whose volume starts switched off.
std::string HudText(int coins, const std::string& careerLimit = "") {
  // The limit is spliced in as raw JSON right after initialPool, so it must bring its own leading
  // comma; an empty string leaves the field out.
  return R"({
  "prefabs": [{ "name": "Coin", "scale": [2, 2, 2], "components": [
    { "type": "TriggerVolume", "enabled": false }, { "type": "CoinAnim" } ] }],
  "objects": [
    { "name": "Target", "position": [4, 0, 6] },
    { "name": "HUD", "components": [{ "type": "Canvas" }], "children": [
      { "name": "Counter", "components": [{ "type": "UiNode" }, { "type": "TextLabel" }] },
      { "name": "Career", "components": [{ "type": "UiNode" }, { "type": "BarImage" }] } ] },
    { "name": "Resources", "position": [0, -5, 0], "rotation": [0, 90, 0], "components": [
      { "type": "ResourceManager", "startingCash": 12500, "cashText": "HUD/Counter",
        "CareerUIImage": "HUD/Career", "coinTemplate": "@Coin", "initialPool": )" +
         std::to_string(coins) + careerLimit + R"( } ] }
  ]
})";
}

// Member order matters: the locale is in force before anything formats a number and is restored
// last, and the recorded services outlive the scene that points to them.
struct Hud {
  test::ProgramLocale english{test::English()};
  test::RecordedServices recorded;
  Scene scene{1, &recorded.services};
  ResourceManager* resources = nullptr;
  TextLabel* counter = nullptr;
  BarImage* bar = nullptr;
  SceneNode* target = nullptr;

  explicit Hud(int coins) {
    RegisterGameComponents();
    const SceneLoadResult result = LoadSceneText(scene, HudText(coins), "hud.json", ".");
    EXPECT_TRUE(result.ok) << result.error;
    resources = scene.Find("Resources")->GetComponent<ResourceManager>();
    counter = scene.Find("HUD/Counter")->GetComponent<TextLabel>();
    bar = scene.Find("HUD/Career")->GetComponent<BarImage>();
    target = &scene.Find("Target")->Node();
    // This first frame lets the manager start, so tests see the counter, bar and pool already set
    // up.
    scene.Step(kFrame);
  }
  void StepFor(float seconds) {
    // Adding a half rounds to the nearest whole frame, so a quotient that lands just below an
    // integer does not lose a step.
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) scene.Step(kFrame);
  }
  int ActiveCoins() const {
    int active = 0;
    for (const SceneObject* coin : resources->coinStack) active += coin->ActiveSelf() ? 1 : 0;
    return active;
  }
};

TEST(ResourceManagerTest, BeforeTheFirstFrameShowsItsCounterEmptiesTheBarAndFillsItsPool) {
  Hud hud(4);
  EXPECT_EQ(ResourceManager::_instance, hud.resources);
  EXPECT_EQ(hud.counter->text, "12,500");
  // The bar starts full, so the first check resets it before showing 0.
  EXPECT_EQ(hud.bar->FillAmount(), 0.0f);
  EXPECT_EQ(hud.resources->CurretimageValue, 0.0f);
  ASSERT_EQ(hud.resources->coinStack.size(), 4u);
  // The coins wait at the manager's own position, but without its quarter turn about y.
  for (const SceneObject* coin : hud.resources->coinStack) {
    EXPECT_FALSE(coin->ActiveSelf());
    EXPECT_TRUE(test::Near(coin->Node().Position(), {0, -5, 0}));
    EXPECT_NEAR(AngleBetween(coin->Node().Rotation(), IdentityQuat()), 0.0f, 1e-3f);
  }
}

// 12500 + 1000 gives 13500, and charging 13505 leaves -5. The charge does not raise
// OnResourceAdded, and the price check is inclusive: -5 covers -5 but not -4.
TEST(ResourceManagerTest, AddAndChargeMoveTheCounterWithNoLowerBound) {
  Hud hud(0);
  int added = 0;
  hud.resources->OnResourceAdded.AddListener([&added] { ++added; });
  hud.resources->AddCash(1000);
  EXPECT_EQ(hud.counter->text, "13,500");
  EXPECT_EQ(added, 1);

  hud.resources->ChargeCash(13505);
  EXPECT_EQ(hud.resources->startingCash, -5);
  EXPECT_EQ(hud.counter->text, "-5");
  EXPECT_EQ(added, 1);
  EXPECT_TRUE(hud.resources->HasRequiredCash(-5));
  EXPECT_FALSE(hud.resources->HasRequiredCash(-4));
}

TEST(ResourceManagerTest, RefreshingTheCounterTouchesNoHeap) {
  Hud hud(0);
  // One change before the measurement lets the text reach its working size. The total is then
  // 12501 + 500 * 997 - 3 = 510998.
  hud.resources->AddCash(1);
  const std::size_t heap = heap::HeapAllocations();
  for (int i = 0; i < 500; ++i) hud.resources->AddCash(997);
  hud.resources->ChargeCash(3);
  EXPECT_EQ(heap::HeapAllocations(), heap);
  EXPECT_EQ(hud.counter->text, "510,998");
}

TEST(ResourceManagerTest, TheCareerBarFillsWithCareerCashAndStartsOverAboveNinetyEightHundredths) {
  Hud hud(0);  // CareerLimit 100
  struct Step {
    std::int32_t added;
    float fill;
  };
  // At 99 the bar is past 0.98: the next check resets it and the career count, yet shows the
  // 109 it was given, a full bar, so the check after that resets again before showing its 10.
  const std::vector<Step> steps{{40, 0.4f}, {59, 0.99f}, {10, 1.0f}, {10, 0.1f}, {30, 0.3f}};
  // The last step shows 0.3 and not 0.4 because the check before it zeroed the career count after
  // taking in its 10. The cash counter is never reset: 12500 + 149 = 12649.
  for (const Step& step : steps) {
    hud.resources->AddCash(step.added);
    EXPECT_FLOAT_EQ(hud.bar->FillAmount(), step.fill) << "after adding " << step.added;
  }
  EXPECT_FLOAT_EQ(hud.resources->CurretimageValue, 0.3f);
  EXPECT_EQ(hud.counter->text, "12,649");
}

// 12500 + 2147483647 does not fit in 32 bits, so the balance stops at the maximum. Charging -5
// adds 5, which must stop there too.
TEST(ResourceManagerTest, TheCounterSaturatesInsteadOfWrapping) {
  Hud hud(0);
  hud.resources->AddCash(2147483647);
  EXPECT_EQ(hud.resources->startingCash, 2147483647);
  hud.resources->ChargeCash(-5);
  EXPECT_EQ(hud.counter->text, "2,147,483,647");
}

// A coin counts as taken while its object is active, and the pool does not grow to meet a request.
// The coin handed out has scale 5, not the template's 2.
TEST(ResourceManagerTest, APoolWithEveryCoinOutHasNoneToGive) {
  Hud hud(2);
  SceneObject* first = hud.resources->GetAvailableCoinFromPool();
  ASSERT_EQ(first, hud.resources->coinStack[0]);
  EXPECT_EQ(first->Node().LocalScale(), Vec3(5.0f));
  first->SetActive(true);
  hud.resources->coinStack[1]->SetActive(true);
  EXPECT_EQ(hud.resources->GetAvailableCoinFromPool(), nullptr);
}

TEST(ResourceManagerTest, TheCoinBurstJumpsEachCoinOutAroundTheTargetThenBuzzesOncePerCoin) {
  Hud hud(5);
  hud.resources->StartCoinEffect(*hud.target, 3, 250);
  ASSERT_EQ(hud.ActiveCoins(), 1);
  SceneObject& first = *hud.resources->coinStack[0];
  // The burst starts from the target at (4, 0, 6) shifted by one on each axis. The first coin
  // appears within the call itself, before any frame is stepped.
  EXPECT_TRUE(test::Near(first.Node().Position(), {5, 1, 7}));
  EXPECT_EQ(first.Node().LocalScale(), Vec3(3.0f));
  EXPECT_TRUE(test::Near(first.Node().LocalEulerAngles(), {20, 40, 0}, 1e-3f));
  // The template keeps this volume off, so the burst has to switch it on for each coin it places.
  EXPECT_TRUE(first.GetComponent<TriggerVolume>()->Enabled());

  // Three coins a tenth of a second apart, then half a second to settle.
  hud.StepFor(0.72f);
  // The burst takes 3 * 0.1 + 0.5 = 0.8 seconds. The checks at about 0.72 and 0.86 stand on either
  // side of that moment, so the haptics must come at the end and not as each coin appears.
  EXPECT_EQ(hud.ActiveCoins(), 3);
  EXPECT_TRUE(hud.recorded.haptics.Impacts().empty());
  hud.StepFor(0.14f);
  EXPECT_EQ(hud.recorded.haptics.Impacts(), std::vector<HapticImpact>(3, HapticImpact::Light));
  for (int i = 0; i < 3; ++i) {
    const Vec3 landed = hud.resources->coinStack[static_cast<std::size_t>(i)]->Node().Position();
    EXPECT_NEAR(landed.y, 1.0f, 1e-4f);
    // Height is zeroed on both sides, so this bounds only the horizontal scatter: at most 3 units
    // from the burst's centre.
    EXPECT_LE(Distance({landed.x, 0, landed.z}, {5, 0, 7}), 3.0f + 1e-4f);
  }
  EXPECT_FALSE(hud.resources->coinStack[3]->ActiveSelf());
}

// With two coins for four requests the sequence must still finish, not wait for a coin to come
// free.
TEST(ResourceManagerTest, ABurstLargerThanThePoolPlacesTheFreeCoinsAndEndsWithoutHaptics) {
  Hud hud(2);
  hud.resources->StartCoinEffect(*hud.target, 4, 0);
  hud.StepFor(2.0f);
  EXPECT_EQ(hud.ActiveCoins(), 2);
  EXPECT_FALSE(hud.resources->IsSequenceRunning("ShowCoinEffect"));
  EXPECT_TRUE(hud.recorded.haptics.Impacts().empty());
}

// The field is JSON text for HudText, and the error is the loader's complete message.
struct CareerLimitCase {
  const char* name;
  const char* field;
  const char* error;  // none: the scene loads
};

class ResourceManagerCareerLimitTest : public testing::TestWithParam<CareerLimitCase> {};

// The career bar divides by the limit: a scene that makes it 0 or less does not load.
TEST_P(ResourceManagerCareerLimitTest, ASceneMustGiveAPositiveCareerLimit) {
  RegisterGameComponents();
  Scene scene;
  const SceneLoadResult result = LoadSceneText(scene, HudText(0, GetParam().field), "hud.json", ".");
  // Success is compared with the absence of an expected error, so one body serves both the refused
  // scenes and the accepted one.
  EXPECT_EQ(result.ok, GetParam().error == nullptr) << result.error;
  if (!GetParam().error) return;
  EXPECT_EQ(result.error, GetParam().error);
  // The objects of a refused scene can still be found, but the manager's creation step has not
  // run.
  EXPECT_EQ(scene.Find("Resources")->GetComponent<ResourceManager>()->IsCreated(), false);
}

// Resources is the third object in the scene text, hence index 2 in the paths, which count from
// zero. The case names become the test name suffixes.
INSTANTIATE_TEST_SUITE_P(Limits, ResourceManagerCareerLimitTest,
                         testing::Values(CareerLimitCase{"Zero", R"(, "CareerLimit": 0)",
                                                         "hud.json: /objects/2/components/0/CareerLimit: "
                                                         "expected an integer above 0, got 0"},
                                         CareerLimitCase{"Negative", R"(, "CareerLimit": -5)",
                                                         "hud.json: /objects/2/components/0/CareerLimit: "
                                                         "expected an integer above 0, got -5"},
                                         CareerLimitCase{"NotANumber", R"(, "CareerLimit": "many")",
                                                         "hud.json: /objects/2/components/0/CareerLimit: "
                                                         "expected an integer, got string \"many\""},
                                         CareerLimitCase{"Positive", R"(, "CareerLimit": 25)", nullptr}),
                         [](const testing::TestParamInfo<CareerLimitCase>& param) { return param.param.name; });

// With the field left out, 50 of 100 fills half the bar.
TEST(ResourceManagerTest, ACareerLimitLeftOutIsAHundred) {
  Hud hud(0);
  EXPECT_EQ(hud.resources->CareerLimit.value, 100);
  hud.resources->AddCash(50);
  EXPECT_FLOAT_EQ(hud.bar->FillAmount(), 0.5f);
}

}  // namespace
}  // namespace larkspin
