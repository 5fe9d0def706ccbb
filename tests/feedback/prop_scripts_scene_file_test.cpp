/*
 * Loads two props from scene text and reads their script fields back, so a field that the loader
 * no longer matches by name shows up here. The values pass through the same loader call as a whole
 * scene, and enum fields are given both as numbers and as names.
 */
#include <gtest/gtest.h>

#include "catalog/game_components.h"
#include "feedback/lean_animation_script.h"
#include "feedback/lean_shake_script.h"
#include "platform/core/scene.h"
#include "platform/scene_files/scene_loader.h"

namespace larkspin {
namespace {

// Designers write eases by number, as the machines' scenes were tuned, or by name.
TEST(PropScriptsSceneFileTest, SceneFilesSetEveryDesignerFieldByItsName) {
  // The scene text names its component types as strings, so the game's types are registered before
  // it is loaded.
  RegisterGameComponents();
  Scene scene;
  const SceneLoadResult result = LoadSceneText(scene, R"({"objects": [
    {"name": "Ram", "position": [0, 1, 0], "components": [{"type": "LeanAnimationScript",
      "leanAnim": "IsRotate", "leanTransform": 1, "isLoop": true, "targetPos": [0, 0, 30],
      "moveTime": 0.4, "waitOut": 0.2, "waitIn": 0.7, "zeroMoveTime": true, "easeType": 27,
      "updateEaseBack": true, "backEaseType": "QuadraticIn"}]},
    {"name": "Sign", "components": [{"type": "LeanShakeScript", "isLoop": true,
      "startRotation": [0, 0, -5], "targetRotation": [0, 0, 5], "moveTime": 0.3, "waitOut": 0.1,
      "waitIn": 0.2, "zeroMoveTime": true, "easeType": "Punch"}]}]})",
                                               "shop.json", ".");
  // Stops the test on a failed load, because the lookups below dereference what they find without
  // checking.
  ASSERT_TRUE(result.ok) << result.error;

  const auto& ram = *scene.Find("Ram")->GetComponent<LeanAnimationScript>();
  EXPECT_EQ(ram.leanAnim, LeanAnim::IsRotate);
  EXPECT_EQ(ram.leanTransform, LeanTransform::ObjRactTransform);
  EXPECT_TRUE(ram.isLoop);
  EXPECT_EQ(ram.targetPos, Vec3(0, 0, 30));
  // The delays are sums, not stored fields: moveTime + waitOut is 0.4 + 0.2 = 0.6, and moveTime +
  // waitIn is 0.4 + 0.7 = 1.1.
  EXPECT_FLOAT_EQ(ram.GetDelayEaseMoveIn(), 0.6f);
  EXPECT_FLOAT_EQ(ram.GetDelayEaseMoveOut(), 1.1f);
  EXPECT_TRUE(ram.zeroMoveTime);
  EXPECT_EQ(ram.easeType, EaseType::BackOut);
  EXPECT_TRUE(ram.updateEaseBack);
  EXPECT_EQ(ram.backEaseType, EaseType::QuadraticIn);

  const auto& sign = *scene.Find("Sign")->GetComponent<LeanShakeScript>();
  EXPECT_TRUE(sign.isLoop);
  EXPECT_EQ(sign.startRotation, Vec3(0, 0, -5));
  EXPECT_EQ(sign.targetRotation, Vec3(0, 0, 5));
  EXPECT_FLOAT_EQ(sign.moveTime, 0.3f);
  EXPECT_FLOAT_EQ(sign.waitOut, 0.1f);
  EXPECT_FLOAT_EQ(sign.waitIn, 0.2f);
  EXPECT_TRUE(sign.zeroMoveTime);
  EXPECT_EQ(sign.easeType, EaseType::Punch);
}

}  // namespace
}  // namespace larkspin
