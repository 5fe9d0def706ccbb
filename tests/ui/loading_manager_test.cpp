/*
 * Tests the component in the loading scene that asks the scene manager for the game scene on its
 * first frame. The scenes are small JSON files in a scratch directory, and the held work keeps the
 * background read pending until a test releases it. This makes the wait between request and
 * takeover observable: the loading scene plays on until a step after the release swaps the scenes.
 * The other cases cover a build list without the game scene and a scene opened with no manager.
 */
#include "ui/loading_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "catalog/game_components.h"
#include "platform/core/captured_log.h"
#include "platform/core/held_work.h"
#include "platform/core/scene_manager.h"
#include "platform/storage/scratch_files.h"
#include "platform/services/services.h"
#include "ui/build_list_order.h"

namespace larkspin {
namespace {

constexpr float kFrame = 0.125f;
constexpr const char* kSequence = "LoadYourAsyncScene";

class LoadingManagerTest : public testing::Test {
 protected:
  LoadingManagerTest() {
    RegisterGameComponents();
    WriteBytes(Loading(), R"({"objects": [{"name": "Loader", "components": [{"type": "LoadingManager"}]}]})");
    WriteBytes(Shop(), R"({"objects": [{"name": "Counter"}, {"name": "Door"}]})");
  }
  std::filesystem::path Loading() const { return scratch.path() / "loading.json"; }
  std::filesystem::path Shop() const { return scratch.path() / "shop.json"; }
  static LoadingManager& LoaderOf(Scene& scene) { return *scene.Find("Loader")->GetComponent<LoadingManager>(); }

  ScratchDirectory scratch;
  OwnedServices services;
  test::HeldWork work;
};

TEST_F(LoadingManagerTest, OpensTheGameSceneInTheBackgroundAndLetsItTakeOver) {
  // A scene's index is its place in this list, so the shop is scene 1.
  SceneManager manager({Loading(), Shop()}, services.Get(), 1, &work);
  ASSERT_TRUE(manager.LoadScene(kLoadingScene).ok) << manager.LastError();
  Scene& loading = *manager.Current();
  EXPECT_FALSE(manager.IsLoading());

  manager.Step(kFrame);  // before its first frame the loader asks for the shop
  EXPECT_TRUE(manager.IsLoading());
  for (int frame = 0; frame < 5; ++frame) manager.Step(kFrame);
  EXPECT_EQ(manager.Current(), &loading) << "the loading scene plays on while the shop is read";
  EXPECT_TRUE(LoaderOf(loading).IsSequenceRunning(kSequence));

  // Releasing the work does not swap the scenes by itself; the next Step does, so later lookups go
  // through Current() and not through `loading`.
  work.Release();
  manager.Step(kFrame);
  EXPECT_EQ(manager.CurrentIndex(), kGameScene);
  EXPECT_NE(manager.Current()->Find("Door"), nullptr);
  EXPECT_EQ(manager.Current()->Find("Loader"), nullptr);
}

TEST_F(LoadingManagerTest, ABuildWithoutAGameSceneLeavesTheLoadingScenePlaying) {
  // With one scene listed, index 1 is past the end: the request is refused in the same frame and
  // no sequence is left waiting.
  SceneManager manager({Loading()}, services.Get(), 1, &work);
  ASSERT_TRUE(manager.LoadScene(kLoadingScene).ok) << manager.LastError();
  test::CapturedLog log;
  manager.Step(kFrame);
  EXPECT_FALSE(manager.IsLoading());
  EXPECT_FALSE(LoaderOf(*manager.Current()).IsSequenceRunning(kSequence));
  EXPECT_NE(log.Text().find("scene index 1 is not in the build list"), std::string::npos) << log.Text();
  manager.Step(kFrame);
  EXPECT_EQ(manager.CurrentIndex(), kLoadingScene);
}

TEST_F(LoadingManagerTest, ASceneOpenedWithoutAManagerSaysSoAndLoadsNothing) {
  Scene scene;
  {
    Scene::BuildScope build(scene);
    scene.CreateObject("Loader").AddComponent<LoadingManager>();
  }
  // Capturing starts after the build, so the exact comparison below covers only what the first
  // frame logs.
  test::CapturedLog log;
  scene.Step(kFrame);
  EXPECT_FALSE(LoaderOf(scene).IsSequenceRunning(kSequence));
  EXPECT_EQ(log.Text(), "warning: Loader: LoadingManager: the scene was not opened by a scene manager, so the game "
                        "scene is not loaded\n");
}

}  // namespace
}  // namespace larkspin
